# cmake -DPROGRAM=<Qt Test program> -DGROUPED=<function>[:<row>],... -P CheckTestGroups.cmake
# Fails when the program has a test function that is in none of its ctest
# groups (tavrin_add_test GROUPS), or a group names one it does not have.
# Listing ends the program without its destructors, so what its test object
# made in the temporary folder would stay there: it gets a folder of its own.
set(scratch "${PROGRAM}.functions-tmp")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${scratch}" "${PROGRAM}" -functions
    OUTPUT_VARIABLE listed RESULT_VARIABLE status)
file(REMOVE_RECURSE "${scratch}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed: ${status}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listed}")
string(REPLACE "()" "" functions "${functions}")
string(REPLACE "," ";" grouped "${GROUPED}")
# A group may run one row of a function ("function:row").
list(TRANSFORM grouped REPLACE ":.*$" "")
set(missing ${functions})
list(REMOVE_ITEM missing ${grouped})
set(unknown ${grouped})
list(REMOVE_ITEM unknown ${functions})
if(missing OR unknown)
    message(FATAL_ERROR "Functions in no group: ${missing}; grouped but not in the program: ${unknown}")
endif()
message(STATUS "${PROGRAM}: every test function is in a group")
