# The desktop's opener drops the query and the fragment from the address of a file, so the editor cannot name a place
# in the manual. Instead every section of the manual, and every further topic that a section lists in its
# data-topics, gets a small page of its own in pages/, named for the topic, that leads on to the section.
#
# Included, it defines fractavo_help_topics. Run as a script with MANUAL and PAGES set, it writes the pages.

# Sets <out> to the list of "<topic>.htm=<section>" of the manual.
function(fractavo_help_topics manual out)
    file(READ "${manual}" text)
    string(REGEX MATCHALL "<section id=\"[a-z0-9_]+\"( data-topics=\"[a-z0-9_ \n]+\")?>" sections "${text}")
    set(pairs)
    foreach(section IN LISTS sections)
        string(REGEX REPLACE "^<section id=\"([a-z0-9_]+)\".*$" "\\1" id "${section}")
        set(topics ${id})
        if(section MATCHES "data-topics=\"([a-z0-9_ \n]+)\"")
            string(REGEX REPLACE "[ \n]+" ";" more "${CMAKE_MATCH_1}")
            list(APPEND topics ${more})
        endif()
        foreach(topic IN LISTS topics)
            list(APPEND pairs "${topic}.htm=${id}")
        endforeach()
    endforeach()
    set(${out} ${pairs} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    fractavo_help_topics("${MANUAL}" pairs)
    file(MAKE_DIRECTORY "${PAGES}")
    foreach(pair IN LISTS pairs)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 page)
        list(GET pair 1 section)
        file(WRITE "${PAGES}/${page}"
"<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta http-equiv=\"refresh\" content=\"0; url=../index.html#${section}\">
<title>Fractavo Manual</title>
</head>
<body><p><a href=\"../index.html#${section}\">Fractavo Manual</a></p></body>
</html>
")
    endforeach()
endif()
