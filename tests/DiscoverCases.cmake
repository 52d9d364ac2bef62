# Included by CTest before the tests run: registers each case of a GoogleTest
# program as a test of its own (as gtest_discover_tests does), run alone by
# a filter. The program's first case in its written order is left out where
# the program's whole run starts with it: that run already runs it alone, in
# a fresh program, before any other case. The variables come from the file
# that lor_test generates for the program (tests/CMakeLists.txt):
#   LOR_CASES_PROGRAM       the test program
#   LOR_CASES_EXECUTOR      what runs it (the cross-compiling emulator), or empty
#   LOR_CASES_DIR           the cases' working folder
#   LOR_CASES_PREFIX        put before each case's name
#   LOR_CASES_PROPERTIES    the cases' test properties
#   LOR_CASES_WHOLE_FIRST   whether the whole run starts with the first case
#   LOR_CASES_FILE          the list of cases, written when the program changes
#   LOR_CASES_GENERATED     the generated file that sets these
#   LOR_CASES_ADD_TESTS     CMake's GoogleTestAddTests.cmake
if(NOT EXISTS "${LOR_CASES_PROGRAM}")
  get_filename_component(missing "${LOR_CASES_PROGRAM}" NAME)
  add_test(${missing}_NOT_BUILT ${missing}_NOT_BUILT)
  return()
endif()

# A program run on a busy machine may start slowly; listing its cases has no
# time limit of its own but CTest's.
set(listing_time_limit 600)
if(NOT EXISTS "${LOR_CASES_FILE}" OR
   NOT "${LOR_CASES_FILE}" IS_NEWER_THAN "${LOR_CASES_PROGRAM}" OR
   NOT "${LOR_CASES_FILE}" IS_NEWER_THAN "${LOR_CASES_GENERATED}" OR
   NOT "${LOR_CASES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  set(filter "")
  if(LOR_CASES_WHOLE_FIRST)
    execute_process(COMMAND ${LOR_CASES_EXECUTOR} "${LOR_CASES_PROGRAM}" --gtest_list_tests
                    WORKING_DIRECTORY "${LOR_CASES_DIR}" TIMEOUT ${listing_time_limit}
                    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    # "Suite." (or "Suite/0.  # TypeParam = ..."), then "  Case" (or
    # "  Case/0  # GetParam() = ..."): the first case is their names joined,
    # comments left out. A disabled case runs only on its own.
    if(NOT failed AND listing MATCHES "(^|\n)([^ \n][^ \n]*\\.)[^\n]*\n  ([^ \n]+)")
      set(first "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
      if(NOT first MATCHES "(^|\\.)DISABLED_")
        set(filter "-${first}")
      endif()
    endif()
  endif()
  include("${LOR_CASES_ADD_TESTS}")
  gtest_discover_tests_impl(
    TEST_EXECUTABLE "${LOR_CASES_PROGRAM}"
    TEST_EXECUTOR "${LOR_CASES_EXECUTOR}"
    TEST_WORKING_DIR "${LOR_CASES_DIR}"
    TEST_EXTRA_ARGS ""
    TEST_PROPERTIES "${LOR_CASES_PROPERTIES}"
    TEST_PREFIX "${LOR_CASES_PREFIX}"
    TEST_SUFFIX ""
    TEST_FILTER "${filter}"
    NO_PRETTY_TYPES FALSE
    NO_PRETTY_VALUES FALSE
    TEST_LIST LOR_CASES
    CTEST_FILE "${LOR_CASES_FILE}"
    TEST_DISCOVERY_TIMEOUT ${listing_time_limit}
    TEST_XML_OUTPUT_DIR "")
endif()
include("${LOR_CASES_FILE}")
