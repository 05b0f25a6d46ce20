# A small program on the view layer, driven in tmux: menus, status line,
# windows, keys and the mouse on a real terminal. Not installed.
if(TARGET kobalin_tv)
  add_executable(tv_demo ${CMAKE_CURRENT_LIST_DIR}/tv_demo.cpp)
  target_link_libraries(tv_demo PRIVATE kobalin_tv)
  kobalin_warnings(tv_demo)
  add_test(NAME tv_demo_tmux COMMAND ${CMAKE_CURRENT_LIST_DIR}/tv_demo_tmux.sh $<TARGET_FILE:tv_demo>)
  set_tests_properties(tv_demo_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
