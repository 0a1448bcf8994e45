# Device listings, the device commands and the SOL store and menu; included from this
# folder's CMakeLists.txt.
target_sources(vantrel_equipment PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/device_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_use.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cargo_hold.cpp
  ${CMAKE_CURRENT_LIST_DIR}/barracks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/port_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sensor_beacon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_buy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_trade_in.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_supplies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_identify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_account.cpp)
target_sources(vantrel_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/device_listing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_use_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cargo_hold_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/port_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sensor_beacon_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_buy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_trade_in_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_store_supplies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_identify_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_account_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sol_menu_test.cpp)
