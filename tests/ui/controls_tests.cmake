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

# The commands on the headless application.
if(TARGET kobalin_resources)
  add_executable(uictl_app_tests
    ${CMAKE_CURRENT_LIST_DIR}/app_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_ctl_block.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_ctl_goto.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_ctl_renum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_ctl_link.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_ctl_import.cpp
  )
  target_link_libraries(uictl_app_tests PRIVATE kobalin_ui kobalin_resources GTest::gtest_main)
  kobalin_warnings(uictl_app_tests)
  gtest_discover_tests(uictl_app_tests DISCOVERY_MODE PRE_TEST)
endif()
