# Helpers that place every deliverable in the work tree under ${WORK_DIR}
# and register component tests with CTest.
include(CMakeParseArguments)
include(GoogleTest)
include(PrecompiledHeaders)

set(WORK_DIR ${CMAKE_BINARY_DIR}/work CACHE INTERNAL "installed work tree")
set(WORK_TREE_FOLDERS Bin Modules Games Users Skins Theme Update Temp Area)
foreach(folder ${WORK_TREE_FOLDERS})
  file(MAKE_DIRECTORY ${WORK_DIR}/${folder})
endforeach()

# Common parsing: SOURCES, LIBS, INCLUDES, DEST (folder under the work tree).
macro(_deliverable_args)
  cmake_parse_arguments(D "" "DEST;FOLDER" "SOURCES;LIBS;INCLUDES" ${ARGN})
endmacro()

function(_deliverable_common target dest)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${D_INCLUDES})
  target_link_libraries(${target} PRIVATE ${D_LIBS})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${WORK_DIR}/${dest}
    LIBRARY_OUTPUT_DIRECTORY ${WORK_DIR}/${dest}
    # modules next to the program are found by name, as on the original platform
    BUILD_RPATH "$ORIGIN")
endfunction()

# add_deliverable_program(NAME SOURCES ... [LIBS ...] [DEST Bin])
function(add_deliverable_program name)
  _deliverable_args(${ARGN})
  if(NOT D_DEST)
    set(D_DEST Bin)
  endif()
  add_executable(${name} ${D_SOURCES})
  _deliverable_common(${name} ${D_DEST})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
endfunction()

# add_deliverable_module(NAME SOURCES ... [LIBS ...] [DEST Modules])
# A shared object loaded with dlopen, named <NAME>.so with the same soname,
# so base-name look-ups of an already loaded module work.
function(add_deliverable_module name)
  _deliverable_args(${ARGN})
  if(NOT D_DEST)
    set(D_DEST Modules)
  endif()
  add_library(${name} MODULE ${D_SOURCES})
  _deliverable_common(${name} ${D_DEST})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE "-Wl,-soname,${name}.so")
endfunction()

# add_game_client(NAME SOURCES ... [LIBS ...] [FOLDER <game folder>]
#   [SKIN <game>] [PACK_PASSWORD <setting>] [LOOSE <file>...] [DEPENDS <target>...])
# The game client NAME in Games/<FOLDER> (default: NAME) of the work tree,
# finding the platform layer in Bin. SKIN is the game's skin, assets/<game>:
# Game/Game.xml and the files it lists packed into Game.Dat (with the work
# tree's password setting PACK_PASSWORD of Settings.ini [Engine], else none),
# Framework/Framework.xml into Framework.Dat, EmotionPack/Emotion.xml into
# Emotion.Dat and Faces/Faces.xml into Emotion.Ani without a password (each
# pack when its index is there) and the LOOSE files (paths under the skin) copied
# beside the program; the target <game>_game_folder (built with ALL) makes
# them. DEPENDS: the targets that place the folder's other files (transport,
# shared store, audio library), built before the program.
function(add_game_client name)
  cmake_parse_arguments(D "" "FOLDER;SKIN;PACK_PASSWORD" "SOURCES;LIBS;INCLUDES;LOOSE;DEPENDS" ${ARGN})
  if(NOT D_FOLDER)
    set(D_FOLDER ${name})
  endif()
  set(folder ${WORK_DIR}/Games/${D_FOLDER})
  file(MAKE_DIRECTORY ${folder})
  add_executable(${name} ${D_SOURCES})
  _deliverable_common(${name} Games/${D_FOLDER})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON BUILD_RPATH "$ORIGIN;${WORK_DIR}/Bin")
  if(D_DEPENDS)
    add_dependencies(${name} ${D_DEPENDS})
  endif()
  if(NOT D_SKIN)
    if(D_PACK_PASSWORD OR D_LOOSE)
      message(FATAL_ERROR "add_game_client(${name}): PACK_PASSWORD and LOOSE need SKIN")
    endif()
    return()
  endif()

  set(skin ${CMAKE_SOURCE_DIR}/assets/${D_SKIN})
  if(NOT IS_DIRECTORY ${skin})
    message(FATAL_ERROR "add_game_client(${name}): no skin folder assets/${D_SKIN}")
  endif()
  set(outputs)
  # Skin folder, its index, the pack made of them.
  foreach(entry Game/Game.xml:Game.Dat Framework/Framework.xml:Framework.Dat
                EmotionPack/Emotion.xml:Emotion.Dat Faces/Faces.xml:Emotion.Ani)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 index)
    list(GET parts 1 pack)
    if(NOT EXISTS ${skin}/${index})
      continue()
    endif()
    set(password)
    if(pack STREQUAL "Game.Dat" AND D_PACK_PASSWORD)
      set(password ${D_PACK_PASSWORD})
    endif()
    get_filename_component(pack_folder ${skin}/${index} DIRECTORY)
    file(GLOB_RECURSE pack_files ${pack_folder}/*)
    add_custom_command(OUTPUT ${folder}/${pack}
      COMMAND ${CMAKE_COMMAND} -E env ZK_ENVAR_DIR_WORK=${WORK_DIR} PLATFORM_DISPLAY=headless
        $<TARGET_FILE:pack_tool> ${folder}/${pack} ${skin}/${index} ${password}
      DEPENDS pack_tool ${pack_files} VERBATIM)
    list(APPEND outputs ${folder}/${pack})
  endforeach()
  foreach(file ${D_LOOSE})
    add_custom_command(OUTPUT ${folder}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${skin}/${file} ${folder}/${file}
      DEPENDS ${skin}/${file} VERBATIM)
    list(APPEND outputs ${folder}/${file})
  endforeach()
  add_custom_target(${D_SKIN}_game_folder ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY WORK_TREE_FILE_TARGETS ${D_SKIN}_game_folder)
  add_dependencies(${name} ${D_SKIN}_game_folder)
endfunction()

# What a test program's own sources are compiled with beside the build's
# options: TEST_OPTIMIZE, when given.
function(test_program_options name)
  if(NOT TEST_OPTIMIZE STREQUAL "")
    target_compile_options(${name} PRIVATE -O${TEST_OPTIMIZE})
  endif()
endfunction()

# add_component_tests(NAME SOURCES ... [LIBS ...] [INCLUDES ...] [RESOURCE_LOCK lock]
#                     [PROCESSORS n])
# One GoogleTest executable per component; each test case becomes a CTest
# test, run on the headless back end. Paths reach tests as compile definitions.
# RESOURCE_LOCK: the program's tests never run at the same time as each other
# (nor as other tests holding that lock). PROCESSORS: each test takes n of
# ctest's parallel slots, for tests that start programs of their own (a
# game client beside the test's peer), so a run's first burst of its longest
# tests cannot put more such programs on the cores than there are slots.
function(add_component_tests name)
  cmake_parse_arguments(T "" "RESOURCE_LOCK;PROCESSORS" "" ${ARGN})
  _deliverable_args(${T_UNPARSED_ARGUMENTS})
  set(_lock)
  if(T_RESOURCE_LOCK)
    set(_lock RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  if(T_PROCESSORS)
    list(APPEND _lock PROCESSORS ${T_PROCESSORS})
  endif()
  add_executable(${name} ${D_SOURCES})
  # toolchain/bench: the helpers every benchmark shares (paired_times.h).
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/toolchain/bench ${D_INCLUDES})
  target_link_libraries(${name} PRIVATE ${D_LIBS} dep::gmock platform::test_main)
  test_program_options(${name})
  precompiled_headers_for_test_program(${name})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${WORK_DIR}/Bin;${WORK_DIR}/Modules")
  math(EXPR _time_limit "120 * ${TEST_SLOWDOWN}")
  _sanitizer_ci_member(${name} _labels)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES
      TIMEOUT ${_time_limit}
      ENVIRONMENT "PLATFORM_DISPLAY=headless"
      ${_labels} ${_lock})
endfunction()

# A test program named in SANITIZER_CI_TESTS (the top CMakeLists.txt) joins
# the target sanitizer_ci, and its tests get the label sanitizer-ci; `out`
# holds the LABELS property to set, or nothing.
function(_sanitizer_ci_member name out)
  set(${out} "" PARENT_SCOPE)
  if(name IN_LIST SANITIZER_CI_TESTS)
    add_dependencies(sanitizer_ci ${name})
    set(${out} LABELS sanitizer-ci PARENT_SCOPE)
  endif()
endfunction()

# add_component_bench(NAME SOURCES ... [LIBS ...]): a Google Benchmark program
# under bench/, built with the tree and run by hand (scripts/bench). The
# target `benchmarks` builds them all.
if(BUILD_BENCH AND NOT TARGET benchmarks)
  add_custom_target(benchmarks)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _benchmarks_build_the_work_tree)
endif()

# Benchmarks start the work tree's programs and read its files, so
# `benchmarks` builds every program, module and file target of the work
# tree (found once the whole tree is configured).
function(_benchmarks_build_the_work_tree)
  get_property(targets GLOBAL PROPERTY WORK_TREE_FILE_TARGETS)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(dir_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${dir_targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
        continue()
      endif()
      get_target_property(out_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
      if(type STREQUAL "MODULE_LIBRARY" OR (type STREQUAL "SHARED_LIBRARY" AND NOT out_dir))
        get_target_property(out_dir ${target} LIBRARY_OUTPUT_DIRECTORY)
      endif()
      if(out_dir MATCHES "^${WORK_DIR}(/|$)")
        list(APPEND targets ${target})
      endif()
    endforeach()
  endwhile()
  if(targets)
    add_dependencies(benchmarks ${targets})
  endif()
endfunction()
function(add_component_bench name)
  _deliverable_args(${ARGN})
  if(NOT BUILD_BENCH)
    return()
  endif()
  add_executable(${name} ${D_SOURCES})
  add_dependencies(benchmarks ${name})
  # toolchain/bench: the helpers every benchmark shares (paired_times.h).
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/toolchain/bench ${D_INCLUDES})
  target_link_libraries(${name} PRIVATE ${D_LIBS} dep::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# add_fuzz_target(NAME TEST <ctest name> SOURCES ... LIBS ...): a fuzz entry
# point over arbitrary bytes; the program lands in ${CMAKE_BINARY_DIR}/fuzz.
# FUZZ_ENGINE (the top CMakeLists.txt) decides what it is built with:
# - driver: the common driver of seeds and mutations, registered as a test;
# - libfuzzer: a libFuzzer program (the tree built with clang and
#   -fsanitize=fuzzer-no-link,address), registered as a test labelled fuzz
#   that runs FUZZ_SECONDS from the target's seeds, written into its corpus
#   folder fuzz/corpus/<NAME> first; findings land in fuzz/findings/<NAME>-*.
# The target fuzz_targets builds them all.
if(NOT TARGET fuzz_targets)
  add_custom_target(fuzz_targets)
endif()
function(add_fuzz_target name)
  cmake_parse_arguments(F "" "TEST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  add_dependencies(fuzz_targets ${name})
  if(FUZZ_ENGINE STREQUAL "libfuzzer")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform/fuzz/seed_corpus.cpp)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/fuzz/seed_corpus.cpp
      TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(_corpus ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
    file(MAKE_DIRECTORY ${_corpus} ${CMAKE_BINARY_DIR}/fuzz/findings)
    # System libraries' own leaks are not findings.
    add_test(NAME ${F_TEST}
      COMMAND ${CMAKE_COMMAND} -E env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp"
        $<TARGET_FILE:${name}> -max_total_time=${FUZZ_SECONDS} -rss_limit_mb=2048
        -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/findings/${name}- ${_corpus})
    math(EXPR _time_limit "${FUZZ_SECONDS} + 120")
    set_tests_properties(${F_TEST} PROPERTIES TIMEOUT ${_time_limit} LABELS fuzz)
  else()
    target_link_libraries(${name} PRIVATE platform::fuzz_driver)
    add_test(NAME ${F_TEST} COMMAND ${name})
    _sanitizer_ci_member(${name} _labels)
    set_tests_properties(${F_TEST} PROPERTIES TIMEOUT 120 ${_labels})
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS} platform::fuzz)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# add_platform_library(NAME SOURCES ...): a library of the platform layer. It is
# shared, placed in the work tree's Bin folder, so that a program and every
# module it loads share one instance of the layer (handles, windows, queues,
# environment). Programs and modules find it through their build-tree RPATH.
function(add_platform_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${WORK_DIR}/Bin
    RUNTIME_OUTPUT_DIRECTORY ${WORK_DIR}/Bin)
endfunction()

# A library whose code is reached only through a registry it fills when it
# loads (no symbol of it is referenced) is linked with the link feature
# KEEP_NEEDED, so the linker's --as-needed does not drop it:
# "$<LINK_LIBRARY:KEEP_NEEDED,lib>".
set(CMAKE_LINK_LIBRARY_USING_KEEP_NEEDED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_KEEP_NEEDED_SUPPORTED TRUE)

# add_work_tree_files(TARGET SOURCE_DIR DEST): a target (built with ALL)
# that copies every file of SOURCE_DIR (not its folders) into DEST under the
# work tree.
function(add_work_tree_files target source_dir dest)
  file(GLOB files LIST_DIRECTORIES false ${source_dir}/*)
  set(outputs)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    set(out ${WORK_DIR}/${dest}/${name})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${out} DEPENDS ${file} VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY WORK_TREE_FILE_TARGETS ${target})
endfunction()

# add_demo_target(EXTRA ...): the target `demo`, what scripts/run needs and
# no more: every program, module and library placed in the work tree, every
# target built with ALL that fills it (skins, packs, area files), and the
# EXTRA targets (the road's tools outside the tree). Tests and benchmarks are
# left out. Called once, after every component.
function(_demo_collect dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
      if(NOT excluded AND NOT target MATCHES "_autogen$")
        list(APPEND found ${target})
      endif()
    elseif(type MATCHES "^(EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY)$")
      get_target_property(runtime ${target} RUNTIME_OUTPUT_DIRECTORY)
      get_target_property(library ${target} LIBRARY_OUTPUT_DIRECTORY)
      if("${runtime}" MATCHES "^${WORK_DIR}/" OR "${library}" MATCHES "^${WORK_DIR}/")
        list(APPEND found ${target})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    _demo_collect(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(add_demo_target)
  cmake_parse_arguments(D "" "" "EXTRA" ${ARGN})
  _demo_collect(${CMAKE_SOURCE_DIR} targets)
  add_custom_target(demo)
  add_dependencies(demo ${targets} ${D_EXTRA})
endfunction()
