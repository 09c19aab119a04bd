// SHOWCASE: a self-running demonstration of the VEK2 kit. Any key ends it.
#include "platform/machine.h"
#include "showcase/show.h"

int main(int argc, char** argv) { return pc::Run(argc, argv, ShowcaseMain); }
