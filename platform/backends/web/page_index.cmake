# Writes www/index.html from its template (cmake -P). ADDRESS is where the page is served from,
# for the metadata a shared link is shown with: the sites that show one want the preview's whole
# address. Without it the preview is named relative to the page. SOURCE is where the game's source
# can be had, for the footer's link; without it the footer has none.
#   -DTEMPLATE=file -DOUTPUT=file [-DADDRESS=https://host/folder/] [-DSOURCE=https://host/repository]

# A web address that can stand in an attribute: http or https, no query or fragment, nothing that
# would end the attribute; & written as the entity.
function(checked_address variable value option)
  if(NOT value MATCHES "^https?://[^/?#\"<>' \t]+(/[^?#\"<>' \t]*)?$")
    message(FATAL_ERROR "${option} \"${value}\" is not a web address (https://host/folder/)")
  endif()
  string(REPLACE "&" "&amp;" value "${value}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

set(PAGE_ADDRESS_META "")
set(PREVIEW_ADDRESS "preview.png")
if(ADDRESS)
  # The page's folder.
  if(NOT ADDRESS MATCHES "/$")
    string(APPEND ADDRESS "/")
  endif()
  checked_address(ADDRESS "${ADDRESS}" TAVRIN_WEB_ADDRESS)
  set(PAGE_ADDRESS_META "<meta property=\"og:url\" content=\"${ADDRESS}\">")
  set(PREVIEW_ADDRESS "${ADDRESS}preview.png")
endif()
set(SOURCE_LINK "")
if(SOURCE)
  checked_address(SOURCE "${SOURCE}" TAVRIN_SOURCE_ADDRESS)
  set(SOURCE_LINK "· <a id=\"footer-source\" href=\"${SOURCE}\" data-text=\"footer-source\"></a>")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
