# The manual, its download handlers and wait window, and the video window.
marnu_add_test(manualetest SOURCES manualetest.cpp LIBS marnu_mainwindow)
# Its own folder, so that the resources folder it fills beside itself is no other test's.
set_target_properties(manualetest PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/manualetest)
target_compile_definitions(manualetest PRIVATE
  MARNU_PROGRAM_RESOURCES="$<TARGET_FILE_DIR:marnu>/resources"
  MARNU_MANUAL_TOOL="$<TARGET_FILE:marnu_manualepdf>")
add_dependencies(manualetest marnu_manuale)

marnu_add_test(visorefilmatotest SOURCES visorefilmatotest.cpp LIBS marnu_mainwindow
  ENVIRONMENT QTWEBENGINE_DISABLE_SANDBOX=1)
