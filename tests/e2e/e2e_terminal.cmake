# The terminal around kobalin in tmux: resize with a dialog and a popup
# open, a 20x5 terminal, no resource file, an unknown terminal type.
if(TARGET kobalin AND TARGET kobalin_res)
  foreach(case resize tiny nores badterm)
    add_test(NAME e2e_terminal_${case}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_terminal_tmux.sh ${case} $<TARGET_FILE:kobalin>
                     ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Kobalin.RES)
    set_tests_properties(e2e_terminal_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
  endforeach()
endif()
