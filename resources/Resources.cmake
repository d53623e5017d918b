# The resources compiled into porvane_client_core: our images, and the
# Hungarian and Polish translations and the English plural forms, compiled from their .ts files at build
# time and found at ":/translations/porvane_<language>.qm". Included by the
# core library's CMakeLists.txt; sets PORVANE_RESOURCE_SOURCES.
# scripts/translations.sh keeps the .ts files current.
find_package(Qt5LinguistTools REQUIRED)

set(PORVANE_TRANSLATION_FILES
  "${CMAKE_CURRENT_LIST_DIR}/translations/porvane_en.ts"
  "${CMAKE_CURRENT_LIST_DIR}/translations/porvane_hu.ts"
  "${CMAKE_CURRENT_LIST_DIR}/translations/porvane_pl.ts"
)
qt5_add_translation(porvane_qm_files ${PORVANE_TRANSLATION_FILES})

set(PORVANE_QM_ENTRIES "")
# Kept uncompressed: a translator then reads a catalogue where it lies
# instead of unpacking half a megabyte at each start.
foreach(qm IN LISTS porvane_qm_files)
  get_filename_component(qm_name "${qm}" NAME)
  string(APPEND PORVANE_QM_ENTRIES "    <file alias=\"${qm_name}\" compression-algorithm=\"none\">${qm}</file>\n")
endforeach()
configure_file("${CMAKE_CURRENT_LIST_DIR}/translations/translations.qrc.in"
               "${CMAKE_CURRENT_BINARY_DIR}/porvane_translations.qrc" @ONLY)

# The .qrc lists the .qm files, so resource compilation waits for them.
qt5_add_resources(PORVANE_RESOURCE_SOURCES
  "${CMAKE_CURRENT_LIST_DIR}/porvane_images.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/accessmap_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/antipassback_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/menu_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/multicard_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/entity_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/delegate_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/calendar_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/model_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/tablecolumn_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/event_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/selector_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/worktimecolumn_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/helper_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/door_images.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/controller_images.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/user_pictures.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/help.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/controllers_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/doorstage_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/controllereditor_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/users_userdlg_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/users_page_icons.qrc"
  "${CMAKE_CURRENT_LIST_DIR}/users_deptdlg_icons.qrc"
  # the dashboard tiles
  "${CMAKE_CURRENT_LIST_DIR}/dashboard_icons.qrc"
  # alerts: the alert cards' buttons and the alert views' arrows
  "${CMAKE_CURRENT_LIST_DIR}/alert_icons.qrc"
  "${CMAKE_CURRENT_BINARY_DIR}/porvane_translations.qrc"
  # the monitoring dock's buttons
  "${CMAKE_CURRENT_LIST_DIR}/monitoringdock_icons.qrc"
  # the vehicle activity page's placeholder
  "${CMAKE_CURRENT_LIST_DIR}/vehicleactivity_icons.qrc"
  # event recordings: the clip and snapshot state icons
  "${CMAKE_CURRENT_LIST_DIR}/recording_icons.qrc"
  # folder settings: the folders' status pictures
  "${CMAKE_CURRENT_LIST_DIR}/foldersettings_icons.qrc"
  # the datasheets: their icon buttons, feature icons and placeholder
  "${CMAKE_CURRENT_LIST_DIR}/datasheet_icons.qrc"
  # activity codes: their pictograms, the zone and worktime marks of their dialog
  "${CMAKE_CURRENT_LIST_DIR}/activitycode_icons.qrc"
  # worktime reports: the report types' pictures
  "${CMAKE_CURRENT_LIST_DIR}/report_icons.qrc"
  # bag check: the locations' marks of an active or a disabled configuration
  "${CMAKE_CURRENT_LIST_DIR}/bagcheck_icons.qrc"
)
