# End-to-end test of the block, go-to, renumber and link commands in tmux.
if(TARGET kobalin AND TARGET kobalin_res AND TARGET sbs-of)
  add_test(NAME e2e_blocks_link_tmux
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/app2_tmux.sh $<TARGET_FILE:kobalin>
                   ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Kobalin.RES $<TARGET_FILE:sbs-of>)
  set_tests_properties(e2e_blocks_link_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)
endif()
