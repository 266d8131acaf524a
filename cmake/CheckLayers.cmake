# cmake -DSOURCE_DIR=... -DGRAPH=... [-DSERVER_BINARY=...] -P CheckLayers.cmake
#
# Fails when the libraries form a cycle, when a library links or a source includes one that
# lies above it, when a simulation library links presentation or the keyring, or when the
# dedicated server links (or its binary needs) SDL, GL, OpenAL, ImGui or libsecret.
#
# The layers, lowest first. A library may use only libraries of a lower rank; libraries of
# one rank (the session and the menus) are independent of each other. The views, the
# windowed back ends and the keyring sit above every simulation library, so only the
# windowed game links them; among the views the account screens and the match's screens use
# the menus' look. The account service (account) shares only the web API's records with the
# game.
cmake_minimum_required(VERSION 3.25)

set(LAYERS
  asio:0 webapi:0
  engine:1 account:1
  foundation_headers:2
  net:3
  foundation:4
  battlefield:5
  match:6 tutorial:6
  online:7
  session:8 menu:8
  server:9
  imgui_backends:10
  presentation:11 foundation_keyring:11
  foundation_views:12
  battlefield_views:13
  menu_views:14 tutorial_views:14
  online_views:15
  match_views:16
  session_views:17
  game:20
  zarkol:21)
set(VIEWS_RANK 10)
# External libraries that only the views' tier may link.
set(PRESENTATION_LIBRARIES "sdl2|gles|libegl|opengl|libgl[.]|openal|imgui|secret")

set(problems)
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

# The layer name of a project target: zarkol_net -> net, zarkol-server -> server, the
# windowed program zarkol -> zarkol. Empty for anything outside the project.
function(layer_of target out)
  set(layer "")
  if(target STREQUAL "zarkol")
    set(layer zarkol)
  elseif(target STREQUAL "zarkol-server")
    set(layer server)
  elseif(target MATCHES "^zarkol_(.+)$")
    set(layer ${CMAKE_MATCH_1})
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

function(rank_of layer out)
  set(rank "")
  foreach(entry ${LAYERS})
    if(entry MATCHES "^${layer}:([0-9]+)$")
      set(rank ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Sets `allowed` to TRUE when layer `from` may use layer `to`; adds a problem for a layer
# the table does not know.
macro(check_use from to what)
  rank_of(${from} from_rank)
  rank_of(${to} to_rank)
  if("${from_rank}" STREQUAL "" OR "${to_rank}" STREQUAL "")
    set(unknown ${from})
    if("${to_rank}" STREQUAL "")
      set(unknown ${to})
    endif()
    problem("${what}: the library '${unknown}' has no layer; add it to LAYERS in cmake/CheckLayers.cmake")
  elseif(NOT "${from}" STREQUAL "${to}" AND NOT "${to_rank}" LESS "${from_rank}")
    problem("${what}: ${from} (layer ${from_rank}) must not use ${to} (layer ${to_rank})")
  endif()
endmacro()

# --- The link graph ------------------------------------------------------------------------
file(STRINGS ${GRAPH} graph_lines)
set(header_only)
set(project_nodes)
foreach(line ${graph_lines})
  if(line MATCHES "^header ([^ ]+) ([^ ]+)$")
    list(APPEND header_only ${CMAKE_MATCH_1})
    continue()
  endif()
  if(NOT line MATCHES "^([^ ]+) (.+)$")
    continue()
  endif()
  set(from ${CMAKE_MATCH_1})
  set(to ${CMAKE_MATCH_2})
  string(MAKE_C_IDENTIFIER "${from}" from_id)
  list(APPEND edges_${from_id} ${to})
  layer_of(${from} from_layer)
  layer_of(${to} to_layer)
  if(from_layer)
    list(APPEND project_nodes ${from})
    if(to_layer)
      list(APPEND project_nodes ${to})
      check_use(${from_layer} ${to_layer} "${from} links ${to}")
    else()
      rank_of(${from_layer} from_rank)
      string(TOLOWER "${to}" lower)
      if(NOT "${from_rank}" STREQUAL "" AND "${from_rank}" LESS VIEWS_RANK
         AND lower MATCHES "${PRESENTATION_LIBRARIES}")
        problem("${from} links ${to}: only the views and the windowed game may")
      endif()
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES project_nodes)

# Cycles: peel off the libraries that use no remaining one; whatever is left lies on a cycle
# or leads into one.
set(remaining ${project_nodes})
set(peeled TRUE)
while(peeled)
  set(peeled FALSE)
  set(kept)
  foreach(node ${remaining})
    string(MAKE_C_IDENTIFIER "${node}" node_id)
    set(uses_remaining FALSE)
    foreach(to ${edges_${node_id}})
      if(NOT to STREQUAL node AND to IN_LIST remaining)
        set(uses_remaining TRUE)
      endif()
    endforeach()
    if(uses_remaining)
      list(APPEND kept ${node})
    else()
      set(peeled TRUE)
    endif()
  endforeach()
  set(remaining ${kept})
endwhile()
if(remaining)
  list(JOIN remaining ", " cycle)
  problem("the libraries form a cycle: ${cycle}")
endif()

# Everything the dedicated server links, however indirectly.
set(queue zarkol-server)
set(reached)
while(queue)
  list(POP_FRONT queue node)
  if(node IN_LIST reached)
    continue()
  endif()
  list(APPEND reached ${node})
  string(MAKE_C_IDENTIFIER "${node}" node_id)
  list(APPEND queue ${edges_${node_id}})
endwhile()
foreach(node ${reached})
  string(TOLOWER "${node}" lower)
  layer_of(${node} layer)
  set(rank "")
  if(layer)
    rank_of(${layer} rank)
  endif()
  if(lower MATCHES "${PRESENTATION_LIBRARIES}" OR (NOT "${rank}" STREQUAL "" AND NOT "${rank}" LESS VIEWS_RANK))
    problem("the dedicated server links ${node}")
  endif()
endforeach()

if(SERVER_BINARY)
  find_program(READELF readelf)
  if(READELF)
    execute_process(COMMAND ${READELF} -d ${SERVER_BINARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
      problem("cannot read ${SERVER_BINARY}")
    endif()
    string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
    foreach(library ${needed})
      string(TOLOWER "${library}" lower)
      if(lower MATCHES "${PRESENTATION_LIBRARIES}")
        problem("zarkol-server needs ${library}")
      endif()
    endforeach()
  endif()
endif()

# --- Includes ------------------------------------------------------------------------------
# The library a project file belongs to, by its path ("battlefield/hud/hud_view.h").
function(owner_of path out)
  set(owner)
  string(REGEX MATCH "^[^/]+" folder "${path}")
  set(view FALSE)
  if(path MATCHES "_(view|panel)\\.(h|cpp)$")
    set(view TRUE)
  endif()
  if(path IN_LIST header_only)
    set(owner foundation_headers)
  elseif(path MATCHES "^engine/presentation/")
    set(owner presentation)
  elseif(path MATCHES "^foundation/keyring/")
    set(owner foundation_keyring)
  elseif(path MATCHES "^net/session/")
    set(owner session)
  else()
    set(owner ${folder})
  endif()
  if(view AND NOT owner MATCHES "^(presentation|game)$")
    set(owner ${owner}_views)
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

set(scanned)
foreach(entry ${LAYERS})
  string(REGEX REPLACE ":.*" "" layer ${entry})
  string(REGEX REPLACE "_views$" "" folder ${layer})
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND scanned ${folder})
  endif()
endforeach()
list(REMOVE_DUPLICATES scanned)

set(sources)
foreach(folder ${scanned})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
# Includes from these folders are the project's; others ("imgui/...") are not checked.
file(GLOB project_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry ${LAYERS})
  string(REGEX REPLACE "(_views)?:.*" "" folder ${entry})
  list(APPEND project_folders ${folder})
endforeach()
foreach(source ${sources})
  owner_of(${source} from)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" folder "${included}")
    if(NOT folder IN_LIST project_folders)
      continue()
    endif()
    owner_of(${included} to)
    check_use(${from} ${to} "${source} includes \"${included}\"")
  endforeach()
endforeach()

list(REMOVE_DUPLICATES problems)
list(LENGTH problems count)
if(count GREATER 0)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering broken (${count}):\n  ${text}")
endif()
list(LENGTH sources files)
message(STATUS "Layering holds: ${files} sources, ${GRAPH}")
