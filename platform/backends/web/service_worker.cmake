# Writes www/service-worker.js from its template (cmake -P): the version, the build's digest of
# the served files and their list.
#   -DWWW=folder -DTEMPLATE=file -DVERSION=x.y.z -DFILES=a|b|c
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
set(quoted)
foreach(file ${files})
  file(SHA256 ${WWW}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 12 BUILD)
list(JOIN quoted ", " FILES)
configure_file(${TEMPLATE} ${WWW}/service-worker.js @ONLY)
