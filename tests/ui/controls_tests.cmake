# Tests of the label selection controls, the number validators, the link
# settings file and the text import.
add_executable(uictl_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_ctl_validators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ctl_select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ctl_streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ctl_kom_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ctl_text_import.cpp
)
target_link_libraries(uictl_tests PRIVATE kobalin_uictl GTest::gtest_main)
kobalin_warnings(uictl_tests)
gtest_discover_tests(uictl_tests DISCOVERY_MODE PRE_TEST)
