# Runs a program that ends with a report on the text screen and checks its
# status and the screen it leaves (VEK2_TEXT_DUMP): the heading on the
# white-on-blue bar of row 1, the message in light grey on row 3.
# Called with -DPROGRAM= -DWORK_DIR= -DHEADING= -DMESSAGE= and optionally
# -DHEAP= (VEK2_HEAP).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{VEK2_VIDEO} headless)
set(ENV{VEK2_TEXT_DUMP} ${WORK_DIR}/screen.txt)
if(DEFINED HEAP)
  set(ENV{VEK2_HEAP} ${HEAP})
endif()
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out
                WORKING_DIRECTORY ${WORK_DIR})
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the program ended with status ${status}, not 1")
endif()

file(STRINGS ${WORK_DIR}/screen.txt rows)
file(STRINGS ${WORK_DIR}/screen.txt.attr attrs)
list(LENGTH rows row_count)
if(NOT row_count EQUAL 25)
  message(FATAL_ERROR "the dump holds ${row_count} rows")
endif()

function(padded text out)
  string(LENGTH "${text}" length)
  math(EXPR spaces "80 - ${length}")
  string(REPEAT " " ${spaces} padding)
  set(${out} "${text}${padding}" PARENT_SCOPE)
endfunction()

list(GET rows 0 row1)
list(GET rows 2 row3)
padded(" VEK2 -> ${HEADING}" expected1)
padded("${MESSAGE}" expected3)
if(NOT row1 STREQUAL expected1)
  message(FATAL_ERROR "row 1 reads '${row1}'")
endif()
if(NOT row3 STREQUAL expected3)
  message(FATAL_ERROR "row 3 reads '${row3}'")
endif()

list(GET attrs 0 attr1)
list(GET attrs 2 attr3)
string(REPEAT "1F" 80 white_on_blue)
string(TOUPPER "${attr1}" attr1)
if(NOT attr1 STREQUAL white_on_blue)
  message(FATAL_ERROR "row 1 is not white on blue: ${attr1}")
endif()
string(SUBSTRING "${attr3}" 0 2 first3)
if(NOT first3 STREQUAL "07")
  message(FATAL_ERROR "row 3 is not light grey on black: ${attr3}")
endif()
