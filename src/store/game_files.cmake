# GAME.CTL game keys and galaxy creation; included from this folder's CMakeLists.txt.
target_sources(vantrel_store PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/galaxy_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/galaxy_races.cpp
  ${CMAKE_CURRENT_LIST_DIR}/galaxy_ports.cpp)
target_sources(vantrel_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_config_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/galaxy_map_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/galaxy_ports_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/galaxy_creation_test.cpp)
