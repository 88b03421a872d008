# The twelve cell pictures the game reads from its folder, for the
# installation and the packages that ship them:
#   MINY_PICTURE_NAMES   their file names
#   MINY_PICTURE_FILES   their paths in the source tree
include_guard(GLOBAL)
set(MINY_PICTURE_NAMES s.jpg v.jpg m.jpg 0.jpg 1.jpg 2.jpg 3.jpg 4.jpg 5.jpg 6.jpg 7.jpg 8.jpg)
list(TRANSFORM MINY_PICTURE_NAMES PREPEND ${PROJECT_SOURCE_DIR}/pictures/
     OUTPUT_VARIABLE MINY_PICTURE_FILES)
