# Tests of dialogs, controls, validators, the file dialog and resource files.
set(KOBALIN_TVDIALOGS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_resource_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_file_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_file_chooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_hot_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_input_edit.cpp
)
if(TARGET kobalin_tv)
  list(APPEND KOBALIN_TVDIALOGS_TESTS
    ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_input_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_list_viewer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_file_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_streams.cpp
  )
endif()
add_executable(tvdialogs_tests ${KOBALIN_TVDIALOGS_TESTS})
target_link_libraries(tvdialogs_tests PRIVATE kobalin_tvdialogs GTest::gtest_main)
kobalin_warnings(tvdialogs_tests)
gtest_discover_tests(tvdialogs_tests DISCOVERY_MODE PRE_TEST)

# A dialog and a file dialog in a real terminal, driven in tmux.
if(TARGET kobalin_tv)
  add_executable(tvdialogs_demo ${CMAKE_CURRENT_LIST_DIR}/dialogs_demo.cpp)
  target_link_libraries(tvdialogs_demo PRIVATE kobalin_tvdialogs)
  kobalin_warnings(tvdialogs_demo)
  add_test(NAME tvdialogs_tmux
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/test_dialogs_tmux.sh $<TARGET_FILE:tvdialogs_demo>)
  set_tests_properties(tvdialogs_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
