# cmake -DPROGRAM=<Qt Test program> -DGROUPED=<function>,... -P CheckTestGroups.cmake
# Fails when the program has a test function that is in none of its ctest
# groups (tavrin_add_test GROUPS), or a group names one it does not have.
execute_process(COMMAND "${PROGRAM}" -functions OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed: ${status}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listed}")
string(REPLACE "()" "" functions "${functions}")
string(REPLACE "," ";" grouped "${GROUPED}")
set(missing ${functions})
list(REMOVE_ITEM missing ${grouped})
set(unknown ${grouped})
list(REMOVE_ITEM unknown ${functions})
if(missing OR unknown)
    message(FATAL_ERROR "Functions in no group: ${missing}; grouped but not in the program: ${unknown}")
endif()
message(STATUS "${PROGRAM}: every test function is in a group")
