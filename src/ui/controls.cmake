# The label selection controls, the number validators, the link settings
# file and the text import, in a library of their own.
add_library(kobalin_uictl STATIC
  ${CMAKE_CURRENT_LIST_DIR}/valid_obj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_tvobj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kom_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_import.cpp
)
target_link_libraries(kobalin_uictl PUBLIC kobalin_tv kobalin_tvdialogs kobalin_model)
kobalin_warnings(kobalin_uictl)

# The block, link and import commands of the program view and the
# application, built into the application library.
if(TARGET kobalin_ui)
  target_sources(kobalin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/basic_edit_block.cpp
    ${CMAKE_CURRENT_LIST_DIR}/basic_edit_link.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_link.cpp
    ${CMAKE_CURRENT_LIST_DIR}/info_box.cpp
  )
endif()
