# Fonts and health icons that scripts/setup fetched into assets/fetched/, added to the module's
# resources under :/Halvo/assets/ (fonts/<file>, health/<icon>/<drawing>.svg).
function(halvo_add_fetched_assets target)
  set(_root ${PROJECT_SOURCE_DIR}/assets/fetched)
  set(_fonts Lucide.ttf MaterialIcons-Regular.ttf Inter-Regular.otf Inter-Medium.otf
    Inter-SemiBold.otf Inter-Bold.otf)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icons/halvoicons.txt _icons REGEX "^[a-z0-9_]+$")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/icons/halvoicons.txt ${_root}/PINS)
  set(_files)
  foreach(i ${_icons})
    foreach(d outline filled twotone)
      list(APPEND _files health/${i}/${d}.svg)
    endforeach()
  endforeach()
  set(_absolute)
  set(_font_files)
  foreach(f ${_files} ${_fonts})
    if(f IN_LIST _fonts)
      set(f fonts/${f})
    endif()
    if(NOT EXISTS ${_root}/${f})
      message(FATAL_ERROR "Asset ${f} is missing from ${_root}: run scripts/setup to fetch the "
        "fonts and icons.")
    endif()
    if(f MATCHES "^fonts/")
      list(APPEND _font_files ${_root}/${f})
    else()
      list(APPEND _absolute ${_root}/${f})
    endif()
  endforeach()
  qt_add_resources(${target} halvo_fetched_assets PREFIX /Halvo/assets BASE ${_root}
    FILES ${_absolute})
  # The fonts are stored as they are: the font database then reads them where they lie in the
  # library (ThemeFonts), with no copy of its own.
  qt_add_resources(${target} halvo_fetched_fonts PREFIX /Halvo/assets BASE ${_root}
    OPTIONS --no-compress FILES ${_font_files})
endfunction()
