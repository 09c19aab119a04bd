# Runs the minimal game headless, snaps its screen and checks what it shows.
# Called with -DPROGRAM=<minimal_game> -DWORK_DIR=<scratch folder>.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/show.script "raw ${WORK_DIR}/screen.raw\nsnap ${WORK_DIR}/screen.png\nkey esc\n")
set(ENV{VEK2_VIDEO} headless)
set(ENV{VEK2_SCRIPT} ${WORK_DIR}/show.script)
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status WORKING_DIRECTORY ${WORK_DIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game ended with status ${status}")
endif()
foreach(shot screen.raw screen.png)
  if(NOT EXISTS ${WORK_DIR}/${shot})
    message(FATAL_ERROR "no ${shot} was written")
  endif()
endforeach()
file(SIZE ${WORK_DIR}/screen.raw raw_size)
if(NOT raw_size EQUAL 64768)
  message(FATAL_ERROR "screen.raw holds ${raw_size} bytes, not 64000 + 768")
endif()

function(expect_byte offset expected what)
  file(READ ${WORK_DIR}/screen.raw byte OFFSET ${offset} LIMIT 1 HEX)
  if(NOT byte STREQUAL expected)
    message(FATAL_ERROR "${what}: byte ${offset} is ${byte}, not ${expected}")
  endif()
endfunction()
# Pixel (x, y) is byte y * 320 + x; the DAC follows at 64000.
expect_byte(0 0e "the diagonal starts at the top left")
expect_byte(5 01 "the page was cleared to blue")
expect_byte(16040 0f "the frame's top-left corner")  # (40, 50)
expect_byte(16361 04 "inside the frame")             # (41, 51)
# The slope is truncated to 62 hundredths: the line ends on column 319 two
# rows short of the corner, at (319, 197).
expect_byte(63359 0e "the diagonal ends on the last column")
expect_byte(64005 2a "the DAC holds the default blue") # entry 1: 0, 0, 42

# The text is written in white somewhere on rows 96..100, inside the frame.
file(READ ${WORK_DIR}/screen.raw text_rows OFFSET 30720 LIMIT 1600 HEX)
string(REGEX MATCHALL ".." text_bytes "${text_rows}")
list(FIND text_bytes "0f" white)
if(white EQUAL -1)
  message(FATAL_ERROR "no text on rows 96..100")
endif()
