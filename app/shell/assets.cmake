# Fonts and health icons that scripts/setup fetched into assets/fetched/, added to the module's
# resources under :/Halvo/assets/ (fonts/<file>, health/<icon>/<drawing>.svg).
function(halvo_add_fetched_assets target)
  set(_root ${PROJECT_SOURCE_DIR}/assets/fetched)
  set(_fonts Lucide.ttf MaterialIcons-Regular.ttf Inter-Regular.otf Inter-Medium.otf
    Inter-SemiBold.otf Inter-Bold.otf)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icons/halvoicons.txt _icons REGEX "^[a-z0-9_]+$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icons/halvoicons.txt ${_root}/PINS)
  list(TRANSFORM _fonts PREPEND ${_root}/fonts/)
  set(_icon_files)
  foreach(i ${_icons})
    foreach(d outline filled twotone)
      list(APPEND _icon_files ${_root}/health/${i}/${d}.svg)
    endforeach()
  endforeach()
  foreach(f ${_fonts} ${_icon_files})
    if(NOT EXISTS ${f})
      file(RELATIVE_PATH f ${_root} ${f})
      message(FATAL_ERROR "Asset ${f} is missing from ${_root}: run scripts/setup to fetch the "
        "fonts and icons.")
    endif()
  endforeach()
  qt_add_resources(${target} halvo_fetched_assets PREFIX /Halvo/assets BASE ${_root}
    FILES ${_icon_files})
  # The fonts are stored as they are: the font database then reads them where they lie in the
  # library (ThemeFonts), with no copy of its own.
  qt_add_resources(${target} halvo_fetched_fonts PREFIX /Halvo/assets BASE ${_root}
    OPTIONS --no-compress FILES ${_fonts})
endfunction()
