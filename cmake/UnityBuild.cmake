# Sources compiled alone in the unity build (CMAKE_UNITY_BUILD, the top
# CMakeLists.txt): their file-local names (anonymous namespaces, statics,
# using-directives) clash with a neighbour's when several sources share one
# translation unit. A clash shows as a redefinition or an ambiguous call;
# renaming the file-local helper fixes it, or the source joins this list.
# So does a source whose definitions another archive or a test's stand-in
# also has (the lobby tests' tooltip, the engine's small side libraries): the
# linker takes an archive's member only for what is still undefined, and a
# unit holding that source and others would bring in a second definition.
set(UNITY_BUILD_ALONE
  engine/base/split_command_line.cpp
  engine/module_directory/module_directory.cpp
  lobby/src/LobbyTooltip.cpp
  QrLib/MsgWnd/QrMsgWnd.cpp
  engine/image/qmx.cpp
  engine/tests/image_codecs_test.cpp
  frame/tests/test_game/props_moves.cpp
  frame/tests/test_game/test_game.cpp
  frame/tests/widgets/item_view_test.cpp
  frame/tests/widgets/rich_view_test.cpp
  frame/tests/widgets/title_bar_test.cpp
  frame/tests/widgets/user_list_test.cpp
  games/chess/engine/tests/window_scene_test.cpp
  games/chess/rules/tests/notation_test.cpp
  games/doudizhu/engine/ini/ini_reader.cpp
  games/doudizhu/engine/resource/resource_pack.cpp
  games/doudizhu/engine/tests/base_frame_test.cpp
  games/doudizhu/engine/tests/scene_frame_test.cpp
  games/mahjong/table/src/mahjong_game_area.cpp
  games/mahjong/table/src/mahjong_game_area_messages.cpp
  games/mahjong/table/src/mahjong_settings.cpp
  games/mahjong/table/tests/end_of_hand_test.cpp
  games/mahjong/table/tests/table_demo_test.cpp
  games/tilematch/engine/tests/resource_packs_test.cpp
  games/tilematch/engine/tests/surface_test.cpp
  games/tilematch/engine/tests/xfont_test.cpp
  lobby/src/MainFrame.cpp
  lobby/src/MainFrameServices.cpp
  lobby/tests/elements/binder_session_test.cpp
  lobby/tests/elements/main_frame_side_views_test.cpp
  lobby/tests/elements/main_frame_window_test.cpp
  lobby/tests/elements/notice_bar_test.cpp
  lobby/tests/elements/toolbar_test.cpp
  modules/room/bank/bank_window.cpp
  modules/room/tests/room_answers_test.cpp
  modules/room/tests/table_view_test.cpp
  modules/signin/src/SignInWeb.cpp
  modules/signin/tests/accounts_file_test.cpp
  modules/signin/tests/server_line_test_test.cpp
  peers/src/login_role.cpp
  peers/src/script.cpp
  peers/tests/login_role_test.cpp
  peers/tests/loopback_roles_test.cpp
  peers/tests/mahjong_script_test.cpp
  platform/com/src/runtime.cpp
  platform/com/src/safearray.cpp
  platform/kernel/src/pipe.cpp
  platform/kernel/src/sync.cpp
  platform/kernel/tests/file_test.cpp
  platform/mfc/src/listbox.cpp
  platform/mfc/src/listview.cpp
  platform/mfc/src/menu.cpp
  platform/mfc/src/scrollbar.cpp
  platform/mfc/src/tree.cpp
  platform/mfc/tests/edit_button_test.cpp
  platform/user/src/geometry.cpp
  protocol/tests/loopback_transport_test.cpp
  update/installer/tests/patchagent_program_test.cpp
)

# unity_build_alone(): marks the listed sources in every folder of the
# build, since a source's properties belong to the folder of each target
# that compiles it.
function(unity_build_alone)
  set(folders ${CMAKE_SOURCE_DIR})
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    list(APPEND pending ${children})
  endwhile()
  list(TRANSFORM UNITY_BUILD_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  set_source_files_properties(${sources} DIRECTORY ${folders} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
