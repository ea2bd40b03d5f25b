# embed_resources(<target> [TYPE <type> ID <id> FILE <file>]... [STRINGS <file>]...)
#
# Embeds files into a program or module as resources found with
# FindResourceA/LoadResource/SizeofResource/LockResource of that module.
# TYPE is a number, an RT_ name (RT_BITMAP, RT_ICON, RT_DIALOG, ...) or a
# text ("PNG", "QRBIN"); ID is a number or a text. A STRINGS file is a
# string table for LoadStringA, one `{id, "text"},` line per string (C
# string literals in UTF-8, compiled to GBK like every other text).
# Relative files are taken from the calling folder. May be called several
# times for one target.
#
# The data lies in the section "platform_rsrc", each resource 16-aligned
# behind a 16-byte header ("PRSC", u32 type number, u32 id number, u32 size;
# numbers are 0 for texts), so the resources of a file can be read without
# loading it (platform::ReadFileResources).
set(_EMBED_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../include)
set(_EMBED_RT_NAMES RT_CURSOR=1 RT_BITMAP=2 RT_ICON=3 RT_MENU=4 RT_DIALOG=5 RT_STRING=6 RT_FONT=8
    RT_ACCELERATOR=9 RT_RCDATA=10 RT_GROUP_CURSOR=12 RT_GROUP_ICON=14 RT_VERSION=16 RT_HTML=23 RT_MANIFEST=24)

function(_embed_resource_key value out_number out_name)
  foreach(pair ${_EMBED_RT_NAMES})
    string(REPLACE "=" ";" kv ${pair})
    list(GET kv 0 k)
    list(GET kv 1 v)
    if(value STREQUAL k)
      set(value ${v})
    endif()
  endforeach()
  if(value MATCHES "^[0-9]+$")
    set(${out_number} ${value} PARENT_SCOPE)
    set(${out_name} "nullptr" PARENT_SCOPE)
  else()
    set(${out_number} 0 PARENT_SCOPE)
    set(${out_name} "\"${value}\"" PARENT_SCOPE)
  endif()
endfunction()

# Writes the generated source of a target when its text differs from the
# file's, so that a configure with nothing changed leaves it as it was.
function(_embed_write_source target out)
  get_property(text GLOBAL PROPERTY _EMBED_SOURCE_${target})
  if(EXISTS ${out})
    file(READ ${out} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${out} "${text}")
endfunction()

function(embed_resources target)
  get_property(entries GLOBAL PROPERTY _EMBED_ENTRIES_${target})
  get_property(strings GLOBAL PROPERTY _EMBED_STRINGS_${target})
  set(type "")
  set(id "")
  set(mode "")
  foreach(arg ${ARGN})
    if(arg STREQUAL "TYPE" OR arg STREQUAL "ID" OR arg STREQUAL "FILE" OR arg STREQUAL "STRINGS")
      set(mode ${arg})
      continue()
    endif()
    if(mode STREQUAL "TYPE")
      set(type ${arg})
    elseif(mode STREQUAL "ID")
      set(id ${arg})
    elseif(mode STREQUAL "FILE" OR mode STREQUAL "STRINGS")
      get_filename_component(file ${arg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "embed_resources(${target}): no file ${file}")
      endif()
      if(mode STREQUAL "STRINGS")
        list(APPEND strings ${file})
      else()
        if(type STREQUAL "" OR id STREQUAL "")
          message(FATAL_ERROR "embed_resources(${target}): FILE ${arg} needs TYPE and ID before it")
        endif()
        list(APPEND entries "${type}|${id}|${file}")
        set(id "")
      endif()
    else()
      message(FATAL_ERROR "embed_resources(${target}): unexpected ${arg}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _EMBED_ENTRIES_${target} "${entries}")
  set_property(GLOBAL PROPERTY _EMBED_STRINGS_${target} "${strings}")

  # The generated source: data by .incbin (nothing is copied through the
  # compiler), the string tables by #include, and the exported table.
  set(asm "")
  set(decls "")
  set(table "")
  set(files "")
  set(n 0)
  foreach(entry ${entries})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 e_type)
    list(GET parts 1 e_id)
    list(GET parts 2 e_file)
    list(APPEND files ${e_file})
    _embed_resource_key(${e_type} type_number type_name)
    _embed_resource_key(${e_id} id_number id_name)
    string(APPEND asm "    \".balign 16\\n\"\n    \".ascii \\\"PRSC\\\"\\n\"\n    \".long ${type_number}, ${id_number}, platform_res_${n}_end - platform_res_${n}\\n\"\n    \"platform_res_${n}:\\n\"\n    \".incbin \\\"${e_file}\\\"\\n\"\n    \"platform_res_${n}_end:\\n\"\n    \".byte 0\\n\"\n")
    string(APPEND decls "extern \"C\" const unsigned char platform_res_${n}[] __asm__(\"platform_res_${n}\") PLATFORM_RES_HIDDEN;\n")
    string(APPEND decls "extern \"C\" const unsigned char platform_res_${n}_end[] __asm__(\"platform_res_${n}_end\") PLATFORM_RES_HIDDEN;\n")
    string(APPEND table "    {${type_number}, ${type_name}, ${id_number}, ${id_name}, platform_res_${n}, 0},\n")
    math(EXPR n "${n} + 1")
  endforeach()
  set(string_includes "")
  foreach(file ${strings})
    string(APPEND string_includes "#include \"${file}\"\n")
  endforeach()
  set(sizes "")
  math(EXPR last "${n} - 1")
  if(n GREATER 0)
    foreach(i RANGE ${last})
      string(APPEND sizes "  kResources[${i}].size = static_cast<uint32_t>(platform_res_${i}_end - platform_res_${i});\n")
    endforeach()
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set_property(GLOBAL PROPERTY _EMBED_SOURCE_${target} "// Generated by embed_resources for ${target}.
#include \"platform/kernel/resource.h\"

#define PLATFORM_RES_HIDDEN __attribute__((visibility(\"hidden\")))

__asm__(
    \".section platform_rsrc,\\\"a\\\"\\n\"
${asm}    \".previous\\n\");

${decls}
namespace {

platform::EmbeddedResource kResources[] = {
${table}    {0, nullptr, 0, nullptr, nullptr, 0},
};

const platform::EmbeddedString kStrings[] = {
${string_includes}    {0, nullptr},
};

}  // namespace

extern \"C\" __attribute__((visibility(\"default\"), used)) void platform_embedded_resources_v1(
    const platform::EmbeddedResource** resources, size_t* resource_count, const platform::EmbeddedString** strings,
    size_t* string_count) {
  static const bool sized = [] {
${sizes}    return true;
  }();
  (void)sized;
  *resources = kResources;
  *resource_count = sizeof(kResources) / sizeof(kResources[0]) - 1;
  *strings = kStrings;
  *string_count = sizeof(kStrings) / sizeof(kStrings[0]) - 1;
}
")
  get_property(added TARGET ${target} PROPERTY _EMBED_SOURCE_ADDED)
  if(NOT added)
    # Written once, with every call's resources, when the whole tree is
    # configured: a source rewritten per call would recompile every build.
    # (A deferred call reads its arguments when it runs: the values go in as text.)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _embed_write_source [[${target}]] [[${out}]])")
    target_sources(${target} PRIVATE ${out})
    target_include_directories(${target} PRIVATE ${_EMBED_INCLUDE_DIR})
    target_link_options(${target} PRIVATE "-Wl,--export-dynamic-symbol=platform_embedded_resources_v1")
    set_property(TARGET ${target} PROPERTY _EMBED_SOURCE_ADDED TRUE)
  endif()
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()
