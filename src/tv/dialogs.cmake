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
  ${CMAKE_CURRENT_LIST_DIR}/hot_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_edit.cpp
)
target_link_libraries(kobalin_tvdialogs PUBLIC kobalin_tvres kobalin_tvbackend)
if(TARGET kobalin_tv)
  target_sources(kobalin_tvdialogs PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/stream_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/static_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cluster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_viewer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  )
  target_link_libraries(kobalin_tvdialogs PUBLIC kobalin_tv)
endif()
kobalin_warnings(kobalin_tvdialogs)
