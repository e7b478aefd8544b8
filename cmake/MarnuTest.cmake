# marnu_add_test(NAME SOURCES file... LIBS lib... [ENVIRONMENT VAR=value...])
# Builds one QtTest executable and runs it headless with its own data and settings folders, and
# with a print server address that leads nowhere: no test reaches the machine's printers. A box
# or dialog that no test answers fails the test at once (tests/unansweredboxes.cpp).
function(marnu_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT TARGET marnu_unansweredboxes)
    add_library(marnu_unansweredboxes OBJECT
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/unansweredboxes.cpp)
    target_link_libraries(marnu_unansweredboxes PRIVATE Qt6::Widgets Qt6::Test)
  endif()
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:marnu_unansweredboxes>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Widgets Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;LC_ALL=C.UTF-8;CUPS_SERVER=${CMAKE_BINARY_DIR}/testhome/no-print-server.sock;${T_ENVIRONMENT}")
endfunction()
