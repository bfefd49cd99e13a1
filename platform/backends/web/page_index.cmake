# Writes www/index.html from its template (cmake -P). ADDRESS is where the page is served from,
# for the metadata a shared link is shown with: the sites that show one want the preview's whole
# address. Without it the preview is named relative to the page.
#   -DTEMPLATE=file -DOUTPUT=file [-DADDRESS=https://host/folder/]
set(PAGE_ADDRESS_META "")
set(PREVIEW_ADDRESS "preview.png")
if(ADDRESS)
  # The page's folder: no query or fragment, nothing that would end the attribute it goes in.
  if(NOT ADDRESS MATCHES "^https?://[^/?#\"<>' \t]+(/[^?#\"<>' \t]*)?$")
    message(FATAL_ERROR "TAVRIN_WEB_ADDRESS \"${ADDRESS}\" is not the web address of a folder (https://host/folder/)")
  endif()
  if(NOT ADDRESS MATCHES "/$")
    string(APPEND ADDRESS "/")
  endif()
  string(REPLACE "&" "&amp;" ADDRESS "${ADDRESS}")
  set(PAGE_ADDRESS_META "<meta property=\"og:url\" content=\"${ADDRESS}\">")
  set(PREVIEW_ADDRESS "${ADDRESS}preview.png")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
