# The user's manual, the wait window of its download and the video window.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)

target_sources(marnu_mainwindow PRIVATE
  manuale.cpp manuale.h
  finestrawait.cpp finestrawait.h
  visorefilmato.cpp visorefilmato.h
)
target_link_libraries(marnu_mainwindow PUBLIC Qt6::WebEngineWidgets)

# The manual is written as Markdown and turned into the PDF at build time.
add_executable(marnu_manualepdf manualepdf.cpp)
target_link_libraries(marnu_manualepdf PRIVATE Qt6::Gui)

set(MARNU_MANUAL_SOURCE ${CMAKE_SOURCE_DIR}/resources/manual/manualemarnu_en.md)
set(MARNU_MANUAL_NAME manualemarnu1_0_0_en.pdf)
set(MARNU_MANUAL_PDF ${CMAKE_CURRENT_BINARY_DIR}/${MARNU_MANUAL_NAME})
add_custom_command(
  OUTPUT ${MARNU_MANUAL_PDF}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:marnu_manualepdf> ${MARNU_MANUAL_SOURCE} ${MARNU_MANUAL_PDF}
  DEPENDS marnu_manualepdf ${MARNU_MANUAL_SOURCE}
  COMMENT "Writing the user's manual ${MARNU_MANUAL_NAME}"
  VERBATIM)

# Installed in the resources folder beside the program, where the Manual item looks for it.
add_custom_target(marnu_manuale ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:marnu>/resources
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MARNU_MANUAL_PDF}
          $<TARGET_FILE_DIR:marnu>/resources/${MARNU_MANUAL_NAME}
  DEPENDS ${MARNU_MANUAL_PDF}
  VERBATIM)
