# The kinds of target that folders declare.

# Lets `target` and its users include the current folder's headers by their path from the root. Each target has an
# include root of its own that shows only its folder, so an include of a folder that is not used does not compile.
# Entries of the folder that match `except` (a sub-folder that is a target of its own) stay out of that root.
function(lumbra_publish_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCEPT" "")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  if(arg_EXCEPT)
    if(IS_SYMLINK ${root}/${folder})
      file(REMOVE ${root}/${folder})  # The link of an earlier configuration; its target stays.
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(entry ${entries})
      set(path ${entry})
      if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
        set(path ${entry}/)
      endif()
      if(NOT path MATCHES ${arg_EXCEPT})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
      endif()
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# lumbra_library(<target> [OBJECT | STATIC] [QT] [USES <targets>] [WRAPS <outside libraries>] [EXCEPT <regex>])
#
# A library of all sources below the current folder; shared, unless said otherwise. What it USES is visible to its own
# users; what it WRAPS is not.
function(lumbra_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OBJECT;STATIC;QT" "EXCEPT" "USES;WRAPS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h *.qrc)
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
  endif()
  if(arg_QT)
    # Moc runs again only when a source that it already knows changes, so this one changes with the list of the others.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/source_list.cpp CONTENT "// ${sources}")
    list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/source_list.cpp)
  endif()

  if(arg_OBJECT)
    add_library(${target} OBJECT ${sources})
  elseif(arg_STATIC)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} SHARED ${sources})
    install(TARGETS ${target} LIBRARY DESTINATION lib)
  endif()

  # The four deliverables are capitalised and keep their names.
  if(target MATCHES "^[a-z]")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME lumbra_${target})
  endif()
  if(arg_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${target} PUBLIC Qt6::Widgets)
  endif()
  target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_WRAPS})
  lumbra_publish_headers(${target} EXCEPT "${arg_EXCEPT}")
endfunction()

# lumbra_program(<program> <library>): the current folder's main.cpp on top of the library that holds the rest.
function(lumbra_program program library)
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${library} CLI11::CLI11)
  install(TARGETS ${program} RUNTIME DESTINATION bin)
endfunction()
