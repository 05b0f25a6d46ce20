# Resource files, validators and the file listing need only objects and
# streams, so the resource builder and tools can use them without views.
add_library(kobalin_tvres STATIC
  ${CMAKE_CURRENT_LIST_DIR}/resource_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_chooser.cpp
)
target_link_libraries(kobalin_tvres PUBLIC kobalin_tvobj)
kobalin_warnings(kobalin_tvres)

# Dialogs and controls; the views need the view layer.
add_library(kobalin_tvdialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/input_edit.cpp
)
target_link_libraries(kobalin_tvdialogs PUBLIC kobalin_tvres kobalin_tvbackend)
if(TARGET kobalin_tv)
  set(KOBALIN_TVDIALOGS_VIEWS
    label.cpp input_line.cpp cluster.cpp list_viewer.cpp list_box.cpp file_dialog.cpp
    stream_dialogs.cpp
  )
  # Message boxes are dialogs with buttons and static text, so the view layer may
  # already build them; they must be compiled only once.
  get_target_property(KOBALIN_TV_SOURCES_NOW kobalin_tv SOURCES)
  foreach(f static_text.cpp button.cpp dialog.cpp)
    if(NOT "${CMAKE_CURRENT_LIST_DIR}/${f}" IN_LIST KOBALIN_TV_SOURCES_NOW)
      list(APPEND KOBALIN_TVDIALOGS_VIEWS ${f})
    endif()
  endforeach()
  list(TRANSFORM KOBALIN_TVDIALOGS_VIEWS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  target_sources(kobalin_tvdialogs PRIVATE ${KOBALIN_TVDIALOGS_VIEWS})
  target_link_libraries(kobalin_tvdialogs PUBLIC kobalin_tv)
endif()
kobalin_warnings(kobalin_tvdialogs)
