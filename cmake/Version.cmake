# The product's version, the one place that all its other numbers come from. Included before project().
#
# The editor shows it as v<major>.<minor>.<build>, state and preset files record its number and the build, and the LV2
# description declares its number as lv2:minorVersion. LV2 reads an odd (or zero) minor or micro version as a
# development version; the number always ends in 0, so every release is even, and the micro version stays 0.
set(FRACTAVO_VERSION_MAJOR 1)
set(FRACTAVO_VERSION_MINOR 05)
set(FRACTAVO_BUILD_NUMBER 593)

set(FRACTAVO_VERSION_TEXT "${FRACTAVO_VERSION_MAJOR}.${FRACTAVO_VERSION_MINOR}")
math(EXPR FRACTAVO_VERSION_NUMBER "${FRACTAVO_VERSION_MAJOR} * 1000 + ${FRACTAVO_VERSION_MINOR} * 10")
set(FRACTAVO_LV2_MINOR_VERSION ${FRACTAVO_VERSION_NUMBER})
set(FRACTAVO_LV2_MICRO_VERSION 0)
