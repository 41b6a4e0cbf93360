# The layers, bottom up, and what each one may use: the Qt modules its own
# sources include, and the other layers whose headers it includes. The build
# refuses the rest (packetsim_layer_rules below); docs/DEVELOPING.md shows this
# table, and scripts/check-layers holds the sources and that copy to it.
set(PACKETSIM_LAYER_TABLE [[
| layer       | Qt modules                  | layers                                                               |
|-------------|-----------------------------|----------------------------------------------------------------------|
| text        | Core                        |                                                                      |
| results     | Core                        | text                                                                 |
| richtext    | Core Gui                    | text results                                                         |
| model       | Core                        | text results                                                         |
| theory      | Core                        | text results model                                                   |
| journal     | Core                        | text results model                                                   |
| experiments | Core                        | text results model theory                                            |
| course      | Core                        | text results model theory experiments                                |
| charts      | Core Gui Widgets Charts Svg | text results model experiments                                       |
| ui          | Core Gui Widgets Charts     | text results richtext model theory journal experiments course charts |
| batch       | Core Gui Widgets Charts     | text results richtext model theory journal experiments course charts |
| tools       | Core Gui                    | text results richtext model theory                                   |
]])

# The table as variables: PACKETSIM_LAYERS, and for each layer L
# PACKETSIM_LAYER_<L>_QT and PACKETSIM_LAYER_<L>_USES.
string(REPLACE "\n" ";" _packetsim_rows "${PACKETSIM_LAYER_TABLE}")
set(PACKETSIM_LAYERS)
foreach(_row IN LISTS _packetsim_rows)
  if(NOT _row MATCHES "^\\| *([a-z]+) *\\|([^|]*)\\|([^|]*)\\|$" OR CMAKE_MATCH_1 STREQUAL "layer")
    continue()
  endif()
  set(_layer ${CMAKE_MATCH_1})
  separate_arguments(_qt UNIX_COMMAND "${CMAKE_MATCH_2}")
  separate_arguments(_uses UNIX_COMMAND "${CMAKE_MATCH_3}")
  list(APPEND PACKETSIM_LAYERS ${_layer})
  set(PACKETSIM_LAYER_${_layer}_QT ${_qt})
  set(PACKETSIM_LAYER_${_layer}_USES ${_uses})
endforeach()

# The Qt modules that come with the given ones, as Qt's own headers include
# them (Charts brings Widgets and OpenGL): module names without "Qt".
function(_packetsim_qt_closure out)
  set(todo ${ARGN})
  set(done)
  while(todo)
    list(POP_FRONT todo module)
    if(module IN_LIST done)
      continue()
    endif()
    list(APPEND done ${module})
    if(TARGET Qt6::${module})
      get_target_property(links Qt6::${module} INTERFACE_LINK_LIBRARIES)
      foreach(link IN LISTS links)
        if(link MATCHES "^Qt6::([A-Za-z]+)$" AND NOT link MATCHES "Private$")
          list(APPEND todo ${CMAKE_MATCH_1})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${done} PARENT_SCOPE)
endfunction()

# Qt keeps every module's folder under one root (QtCore/, QtWidgets/, ...),
# and each module's include directories hold that root, so <QtWidgets/QWidget>
# is found from any target that links QtCore alone. A refusing root per module
# shadows it: the same names, each an #error. A layer puts before Qt's the
# refusing roots of the modules it may not use, so that such an include stops
# the compilation, in the module's form and in the short form (<QWidget>).

# _packetsim_qt_root(OUT): Qt's root, or NONE where it is not found.
function(_packetsim_qt_root out)
  get_property(qt_root GLOBAL PROPERTY PACKETSIM_QT_ROOT)
  if(NOT qt_root)
    get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      if(dir MATCHES "/QtCore/?$" AND IS_DIRECTORY ${dir})
        get_filename_component(qt_root ${dir} DIRECTORY)
      endif()
    endforeach()
    if(NOT qt_root)
      message(WARNING "Qt's include root not found: the layers' Qt modules are checked by scripts/check-layers only")
      set(qt_root NONE)
    endif()
    set_property(GLOBAL PROPERTY PACKETSIM_QT_ROOT ${qt_root})
  endif()
  set(${out} ${qt_root} PARENT_SCOPE)
endfunction()

# _packetsim_refusing_root(MODULE OUT): the refusing root for QtMODULE, made
# once; empty where Qt's root or the module is not found.
function(_packetsim_refusing_root module out)
  _packetsim_qt_root(qt_root)
  set(${out} "" PARENT_SCOPE)
  if(qt_root STREQUAL "NONE" OR NOT IS_DIRECTORY ${qt_root}/Qt${module})
    return()
  endif()
  set(root ${PROJECT_BINARY_DIR}/qt-refused/Qt${module})
  set(stamp ${root}/.made-from)
  if(EXISTS ${stamp})
    file(READ ${stamp} made_from)
  endif()
  if(NOT made_from STREQUAL qt_root)
    file(REMOVE_RECURSE ${root})
    file(GLOB headers LIST_DIRECTORIES false RELATIVE ${qt_root}/Qt${module} ${qt_root}/Qt${module}/*)
    set(reason "Qt${module} is not among this layer's Qt modules (cmake/Layers.cmake)")
    foreach(header IN LISTS headers)
      file(WRITE ${root}/Qt${module}/${header} "#error \"<Qt${module}/${header}>: ${reason}\"\n")
      # The short names of classes; the lower-case ones of two modules
      # (qaction.h in QtGui and QtWidgets) are only refused in the long form.
      if(header MATCHES "^Q[A-Z][A-Za-z0-9]*$")
        file(WRITE ${root}/${header} "#error \"<${header}>: ${reason}\"\n")
      endif()
    endforeach()
    file(WRITE ${stamp} "${qt_root}")
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# _packetsim_layers_passed_on(TARGET OUT): the layers whose headers a target
# lets those who link it see: its own and those its public links pass on.
function(_packetsim_layers_passed_on target out)
  set(layers)
  get_target_property(layer ${target} PACKETSIM_LAYER)
  if(layer)
    list(APPEND layers ${layer})
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(NOT imported)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(TARGET ${link})
        _packetsim_layers_passed_on(${link} more)
        list(APPEND layers ${more})
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES layers)
  set(${out} ${layers} PARENT_SCOPE)
endfunction()

function(_packetsim_check_links target layer)
  set(qt_allowed ${PACKETSIM_LAYER_${layer}_QT})
  set(uses_allowed ${PACKETSIM_LAYER_${layer}_USES})
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link MATCHES "^Qt6?::([A-Za-z]+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST qt_allowed)
        message(FATAL_ERROR "${target} links ${link}, but layer ${layer} may use Qt ${qt_allowed} only "
                            "(cmake/Layers.cmake)")
      endif()
    elseif(TARGET ${link})
      # The library's own layer and those it passes on: the headers the
      # target sees through the link.
      _packetsim_layers_passed_on(${link} seen)
      foreach(seen_layer IN LISTS seen)
        if(NOT seen_layer STREQUAL layer AND NOT seen_layer IN_LIST uses_allowed)
          message(FATAL_ERROR "${target} links ${link}, through which it sees layer ${seen_layer}, but layer "
                              "${layer} may not use it (cmake/Layers.cmake)")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# packetsim_layer_rules(TARGET LAYER): holds a target of a layer to its row of
# the table. A link to a layer or a Qt module the row does not name, or to a
# library through which the target would see such a layer's headers, is a
# configure error; an include of a Qt module the row does not name is a
# compile error.
function(packetsim_layer_rules target layer)
  if(NOT layer IN_LIST PACKETSIM_LAYERS)
    message(FATAL_ERROR "${target}: '${layer}' is no layer of cmake/Layers.cmake")
  endif()
  set_target_properties(${target} PROPERTIES PACKETSIM_LAYER ${layer})
  # The links are read once the folder has made them all (a deferred call
  # reads its arguments when it runs, hence the names written in).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _packetsim_check_links [[${target}]] [[${layer}]])")

  # The refusing roots of every Qt module neither in the row nor brought by
  # one in it; private, so that each layer is held to its own row.
  _packetsim_qt_closure(qt_brought ${PACKETSIM_LAYER_${layer}_QT})
  _packetsim_qt_root(qt_root)
  if(qt_root STREQUAL "NONE")
    return()
  endif()
  file(GLOB module_dirs LIST_DIRECTORIES true RELATIVE ${qt_root} ${qt_root}/Qt*)
  set(roots)
  foreach(module_dir IN LISTS module_dirs)
    string(REGEX REPLACE "^Qt" "" module ${module_dir})
    if(NOT IS_DIRECTORY ${qt_root}/${module_dir} OR module IN_LIST qt_brought)
      continue()
    endif()
    _packetsim_refusing_root(${module} root)
    list(APPEND roots ${root})
  endforeach()
  if(roots)
    target_include_directories(${target} BEFORE PRIVATE ${roots})
  endif()
endfunction()
