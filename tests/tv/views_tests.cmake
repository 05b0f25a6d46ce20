# Tests of the view layer, all headless.
add_executable(tv_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_views_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_modal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_scroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_msgbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_views_streams.cpp
)
target_link_libraries(tv_tests PRIVATE kobalin_tv GTest::gtest_main)
kobalin_warnings(tv_tests)
gtest_discover_tests(tv_tests DISCOVERY_MODE PRE_TEST)
