# Writes the site's service worker (SITE/service-worker.js) from TEMPLATE,
# its cache named after a hash of the site's files, FILES (names in SITE):
# run after each link of the program, so that every build with other files
# keeps them anew.
set(Hashes "")
set(Names "")
foreach(Name IN LISTS FILES)
    file(SHA256 ${SITE}/${Name} Hash)
    string(APPEND Hashes "${Name} ${Hash}\n")
    list(APPEND Names "'${Name}'")
endforeach()
string(SHA256 MINY_SITE_HASH "${Hashes}")
string(SUBSTRING ${MINY_SITE_HASH} 0 16 MINY_SITE_HASH)
list(JOIN Names ", " MINY_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
