# A test or benchmark dependency that is missing: a warning on a developer's
# machine (that layer is then not built), a configure error in CI, where a
# missing layer would otherwise pass as green.
option(ZOMERUKA_CI "Every test and benchmark dependency is required" OFF)

function(zomeruka_missing what)
  if(ZOMERUKA_CI)
    message(FATAL_ERROR "${what}")
  endif()
  message(WARNING "${what}")
endfunction()
