/*
 * Turns errno values into short phrases for the user and hands them to the machine's files object,
 * the same one the public function asks for the last reason. The wording depends on what was being
 * done as well as on the error, since one errno can point at the file or at its folder.
 */
#include "platform/files/reason.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/machine.h"

namespace pc {

std::string FileFailureReason() { return TheMachine().files.FailureReason(); }

namespace files {

std::string ReasonFor(int error, Doing doing) {
  switch (error) {
    case ENOENT:
      return doing == Doing::reading ? "the file doesn't exist" : "the folder doesn't exist";
    case ENOTDIR: return "a part of the path is not a folder";
    case EACCES:
    case EPERM:
      if (doing == Doing::reading) return "permission denied";
      return doing == Doing::making ? "the folder is read-only" : "the file is read-only";
    case EROFS: return "the disk is read-only";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the file is too large";
    case ENAMETOOLONG: return "the name is too long";
    case EISDIR: return "it is a folder";
    case ELOOP: return "its links go round in a loop";
    case ENXIO: return "nothing is there to take it";
    case EIO: return "the disk reported an error";
    case EMFILE:
    case ENFILE: return "too many files are open";
    case EBUSY:
    case ETXTBSY: return "the file is in use";
    case EPIPE: return "the reader has gone";
    // Errors without a phrase of their own get the system's text, its first letter lowered to
    // match the phrases above: "Invalid argument" becomes "invalid argument".
    default: {
      std::string text = std::strerror(error);
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}

void Fail(int error, Doing doing) { TheMachine().files.Fail(ReasonFor(error, doing)); }

void Fail(const std::string& reason) { TheMachine().files.Fail(reason); }

}  // namespace files
}  // namespace pc
