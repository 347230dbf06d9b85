# Shared build settings of the project's own targets.

function(halvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(HALVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# For a program on the application module that also links the tests' support archives (which
# name the backend layer): App's library comes first on its link line, so that the linker finds
# the backend and domain symbols defined there and takes no second copy from the archives.
function(halvo_link_app_first target)
  target_link_options(${target} PRIVATE $<TARGET_LINKER_FILE:App>)
endfunction()

# Sources of one folder, found by name so that adding a file needs no list edit.
function(halvo_glob_sources out dir)
  file(GLOB _found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# A static layer (domain, backend). A layer whose folder holds no sources yet is an interface
# target, so that the layers above can link it from the start.
function(halvo_add_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(_cpp ${L_SOURCES})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    halvo_batch_units(${name})
    halvo_warnings(${name})
  else()
    add_library(${name} INTERFACE ${L_SOURCES})
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} INTERFACE ${L_PUBLIC_LIBS} ${L_PRIVATE_LIBS})
  endif()
endfunction()

# A folder with its subfolders: C++ sources (.cpp, .h) into `sources`, and the views of every qml/
# folder in it (<dir>/qml/*.qml, <dir>/<sub>/qml/*.qml, ...) into `views`, relative to the
# current source folder. A folder that does not exist yet holds nothing.
function(halvo_glob_tree sources views dir)
  file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  file(GLOB_RECURSE _qml CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} "${dir}/*.qml")
  list(FILTER _qml INCLUDE REGEX "(^|/)qml/[^/]+\\.qml$")
  set(${sources} ${_found} PARENT_SCOPE)
  set(${views} ${_qml} PARENT_SCOPE)
endfunction()

# Stops configuring when two of the files share a file name (whatever their folders), naming
# both. `what` names the kind of file in the message.
function(halvo_check_unique_names what)
  set(_names)
  set(_paths)
  foreach(f ${ARGN})
    get_filename_component(_name ${f} NAME)
    if(what STREQUAL "header" AND NOT _name MATCHES "\\.h$")
      continue()
    endif()
    list(FIND _names ${_name} _at)
    if(_at GREATER -1)
      list(GET _paths ${_at} _first)
      get_filename_component(_second ${f} ABSOLUTE)
      file(RELATIVE_PATH _second ${PROJECT_SOURCE_DIR} ${_second})
      message(FATAL_ERROR "Two ${what}s of the module are named ${_name}: ${_first} and ${_second}. "
        "Rename one of them.")
    endif()
    get_filename_component(_path ${f} ABSOLUTE)
    file(RELATIVE_PATH _path ${PROJECT_SOURCE_DIR} ${_path})
    list(APPEND _names ${_name})
    list(APPEND _paths ${_path})
  endforeach()
endfunction()

# The name of the batch that the next file of `folder` joins, `size` files a batch:
# <prefix><folder>_<n>. The files are counted in the caller's scope.
macro(halvo_next_batch prefix folder size out)
  if(NOT DEFINED _halvo_count_${prefix}${folder})
    set(_halvo_count_${prefix}${folder} 0)
  endif()
  math(EXPR _halvo_batch_index "${_halvo_count_${prefix}${folder}} / ${size}")
  math(EXPR _halvo_count_${prefix}${folder} "${_halvo_count_${prefix}${folder}} + 1")
  set(${out} ${prefix}${folder}_${_halvo_batch_index})
endmacro()

# Compiles a target's own C++ sources in batches of up to SIZE (8) files of one folder: a batch is
# one unit that includes its files, so the headers they share are read and their templates
# instantiated once. A batch includes its files by paths relative to itself, so that the compiler
# cache shares its object between clones in other folders. Files that stand alone are named in
# ALONE; HALVO_BATCH_UNITS=OFF compiles every file on its own.
option(HALVO_BATCH_UNITS "Compile the sources of a folder in batches" ON)
function(halvo_batch_units target)
  cmake_parse_arguments(B "" "SIZE" "ALONE" ${ARGN})
  if(NOT HALVO_BATCH_UNITS)
    return()
  endif()
  if(NOT B_SIZE)
    set(B_SIZE 8)
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_srcdir ${target} SOURCE_DIR)
  get_target_property(_bindir ${target} BINARY_DIR)
  set(_dir ${_bindir}/${target}_batches)
  set(_alone)
  foreach(_a ${B_ALONE})
    get_filename_component(_a ${_a} ABSOLUTE BASE_DIR ${_srcdir})
    list(APPEND _alone ${_a})
  endforeach()
  set(_files)
  foreach(_src ${_sources})
    get_filename_component(_abs ${_src} ABSOLUTE BASE_DIR ${_srcdir})
    string(FIND "${_abs}/" "${PROJECT_BINARY_DIR}/" _in_build)
    string(FIND "${_abs}" "${PROJECT_SOURCE_DIR}/" _in_tree)
    if(_abs MATCHES "\\.cpp$" AND _in_build EQUAL -1 AND _in_tree EQUAL 0 AND NOT _abs IN_LIST _alone)
      list(APPEND _files ${_abs})
    endif()
  endforeach()
  list(SORT _files)
  set(_names)
  foreach(_abs ${_files})
    get_filename_component(_folder ${_abs} DIRECTORY)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${_folder})
    string(MAKE_C_IDENTIFIER "${_folder}" _folder)
    halvo_next_batch("" ${_folder} ${B_SIZE} _name)
    if(NOT DEFINED _batch_${_name})
      set(_batch_${_name} "// Generated: one unit of the files of a folder.\n")
      list(APPEND _names ${_name})
    endif()
    file(RELATIVE_PATH _rel ${_dir} ${_abs})
    string(APPEND _batch_${_name} "#include \"${_rel}\"\n")
    set_source_files_properties(${_abs} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  foreach(_name ${_names})
    file(CONFIGURE OUTPUT ${_dir}/${_name}.cpp CONTENT "${_batch_${_name}}")
    target_sources(${target} PRIVATE ${_dir}/${_name}.cpp)
    # GCC takes an included file for a header and warns of its own types in its coroutines.
    set_source_files_properties(${_dir}/${_name}.cpp PROPERTIES SKIP_AUTOGEN ON
      COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
  endforeach()
endfunction()
