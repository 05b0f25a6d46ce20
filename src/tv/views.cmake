# The view layer: events, commands, views, groups, windows, menus, status
# line, desktop, program and message boxes.
set(KOBALIN_TV_SOURCES
  event.cpp draw_buffer.cpp palettes.cpp peer_view.cpp
  view.cpp view_draw.cpp view_drag.cpp group.cpp frame.cpp window.cpp scroll_bar.cpp scroller.cpp
  background.cpp desktop.cpp
)
foreach(f menu.cpp menu_view.cpp menu_bar.cpp menu_box.cpp status_line.cpp program.cpp
          static_text.cpp button.cpp dialog.cpp msgbox.cpp stream_views.cpp)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${f})
    list(APPEND KOBALIN_TV_SOURCES ${f})
  endif()
endforeach()
list(TRANSFORM KOBALIN_TV_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_library(kobalin_tv STATIC ${KOBALIN_TV_SOURCES})
target_link_libraries(kobalin_tv PUBLIC kobalin_tvobj kobalin_tvbackend)
kobalin_warnings(kobalin_tv)
