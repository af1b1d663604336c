# Build helpers shared by every library, program and test of the suite.

set(BORVANE_STAGE_DIR ${CMAKE_BINARY_DIR}/stage)
set(BORVANE_SHARED_DIR ${BORVANE_STAGE_DIR}/SharedDll)
set(BORVANE_PRODUCT_NAME "Borvane Telluvo!")
set(BORVANE_COMPANY_NAME "BORVANE")
set(BORVANE_COPYRIGHT "Copyright (C) 2026 BORVANE")

# The installation tree: the root is the folder above Container. It holds
# every program folder an update collects its installed files from.
set(BORVANE_STAGE_FOLDERS
    Container SharedDll Applikationen Applikationen/Manager
    Applikationen/KnotenHandler Hilfe Hilfe/BrowserFileListIcons Hilfe/image Temp)
set(_stage_dirs "")
foreach(folder IN LISTS BORVANE_STAGE_FOLDERS)
    list(APPEND _stage_dirs ${BORVANE_STAGE_DIR}/${folder})
endforeach()
add_custom_target(stage_tree ALL COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage_dirs})

set(BORVANE_WARNINGS -Wall -Wextra)
# In a batch (unity build) every file is an included one, and GCC then warns
# about each test fixture of an anonymous namespace as if it were in a header.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND BORVANE_WARNINGS -Wno-subobject-linkage)
endif()

# Collects the sources of the given folders (relative to the project root).
function(borvane_collect_sources out_var)
    set(result "")
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
            ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND result ${found})
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Writes the version data of a target into an ELF note section
# (.note.borvane.version, owner "Borvane", type 1). The description holds
# zero-terminated "Name=Value" pairs, read back by the file version reader
# without loading the file. A library whose version counts on its own (the
# data model's, which the update converts the project database by) gives it
# as a third argument.
function(borvane_version_info target description)
    set(version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    if(ARGC GREATER 2 AND ARGV2)
        set(version ${ARGV2})
    endif()
    set(pairs
        "CompanyName=${BORVANE_COMPANY_NAME}"
        "ProductName=${BORVANE_PRODUCT_NAME}"
        "ProductVersion=${version}"
        "FileVersion=${version}"
        "FileDescription=${description}"
        "LegalCopyright=${BORVANE_COPYRIGHT}"
        "OriginalFilename=$<TARGET_FILE_NAME:${target}>"
        "Translation=040704b0")
    set(strings "")
    foreach(pair IN LISTS pairs)
        string(REPLACE "\\" "\\\\" pair "${pair}")
        string(REPLACE "\"" "\\\"" pair "${pair}")
        string(APPEND strings "    .asciz \"${pair}\"\n")
    endforeach()
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.S)
    file(GENERATE OUTPUT ${asm} CONTENT
"    .section .note.borvane.version,\"a\",@note
    .balign 4
    .long 8
    .long 2f - 1f
    .long 1
    .asciz \"Borvane\"
1:
${strings}2:
    .balign 4
    .section .note.GNU-stack,\"\",@progbits
")
    target_sources(${target} PRIVATE ${asm})
endfunction()

# Warnings, include root, libraries and precompiled header of a target.
function(_borvane_setup_target name visibility links pch)
    target_compile_options(${name} PRIVATE ${BORVANE_WARNINGS})
    target_include_directories(${name} ${visibility} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} ${visibility} ${links})
    if(pch)
        target_precompile_headers(${name} PRIVATE ${pch})
    endif()
endfunction()

# Places a target in the installation tree with its rpath and version note.
function(_borvane_stage_target name output_property output_dir rpath description)
    set_target_properties(${name} PROPERTIES
        ${output_property} ${output_dir}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${rpath}")
    add_dependencies(${name} stage_tree)
    borvane_version_info(${name} "${description}" "${ARGV5}")
    # Start-up time: a library's calls to its own functions bind inside it, so
    # the dynamic linker looks up far fewer symbols when a program starts.
    target_link_options(${name} PRIVATE -Wl,-O1 -Wl,-Bsymbolic-functions)
endfunction()

# A shared library of the suite, staged in SharedDll.
#   borvane_library(NAME DESCRIPTION "text" FOLDERS dir... LINK libs... PCH header [VERSION a.b.c.d])
# SOURCES names single files (relative to the calling folder) for a library
# that shares its folder with another target.
function(borvane_library name)
    cmake_parse_arguments(ARG "" "DESCRIPTION;PCH;VERSION" "FOLDERS;SOURCES;LINK;PUBLIC_INCLUDE" ${ARGN})
    borvane_collect_sources(sources ${ARG_FOLDERS})
    add_library(${name} SHARED ${sources} ${ARG_SOURCES})
    _borvane_setup_target(${name} PUBLIC "${ARG_LINK}" "${ARG_PCH}")
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDE})
    _borvane_stage_target(${name} LIBRARY_OUTPUT_DIRECTORY ${BORVANE_SHARED_DIR} "$ORIGIN" "${ARG_DESCRIPTION}" "${ARG_VERSION}")
endfunction()

# A program of the suite, staged in the given folder of the installation tree
# (Container unless told otherwise); it finds SharedDll through its rpath.
#   borvane_program(NAME DESCRIPTION "text" FOLDERS dir... LINK libs... [STAGE folder])
function(borvane_program name)
    cmake_parse_arguments(ARG "" "DESCRIPTION;PCH;STAGE" "FOLDERS;LINK" ${ARGN})
    if(NOT ARG_STAGE)
        set(ARG_STAGE Container)
    endif()
    borvane_collect_sources(sources ${ARG_FOLDERS})
    add_executable(${name} ${sources})
    _borvane_setup_target(${name} PRIVATE "${ARG_LINK}" "${ARG_PCH}")
    file(RELATIVE_PATH to_shared ${BORVANE_STAGE_DIR}/${ARG_STAGE} ${BORVANE_SHARED_DIR})
    _borvane_stage_target(${name} RUNTIME_OUTPUT_DIRECTORY ${BORVANE_STAGE_DIR}/${ARG_STAGE}
        "$ORIGIN/${to_shared}" "${ARG_DESCRIPTION}")
endfunction()

# A test executable for one library: the sources of the given test folders,
# the shared test main, tests discovered one by one and labelled. Test code is
# compiled with -O1 (what it runs is the optimised libraries) and with the
# test precompiled header (GoogleTest, GoogleMock, Qt Test and Widgets), which
# every test executable takes from TestPchHost (tests/CMakeLists.txt).
#   borvane_test(NAME FOLDERS dir... LINK libs... LABELS label...)
function(borvane_test name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;LINK;LABELS" ${ARGN})
    borvane_collect_sources(sources ${ARG_FOLDERS})
    add_executable(${name} ${sources})
    _borvane_setup_target(${name} PRIVATE "TestSupport;${ARG_LINK}" "")
    borvane_test_compile_options(${name})
    target_precompile_headers(${name} REUSE_FROM TestPchHost)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    include(GoogleTest)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 300)
endfunction()

# What every test target compiles with, the precompiled header's host too: a
# header made for one set of macros is refused by a target with another, so
# the test folders' own paths that Qt Test would define per target are left
# out (no test looks its data up through Qt Test).
function(borvane_test_compile_options name)
    target_compile_options(${name} PRIVATE -O1 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()

if(BORVANE_BUILD_FUZZERS)
    # Every library of the fuzz build is instrumented for coverage and addresses;
    # -O1 finds the same faults as -O2 and compiles faster, -O0 compiles in half
    # the time of -O1 and runs slower, which only short runs repay. Every
    # sanitizer report ends the run, so that a fuzz run with one fails.
    set(BORVANE_FUZZ_OPTIMIZATION "-O1" CACHE STRING "Optimisation of the fuzz build (-O0 or -O1)")
    add_compile_options(${BORVANE_FUZZ_OPTIMIZATION} -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    add_custom_target(fuzzers)
endif()

# A libFuzzer target; scripts/fuzz builds every one and runs each for a while
# over its corpus folder (tests/fuzz/corpus/<name>, when there is one).
#   borvane_fuzzer(NAME SOURCES file... LINK libs...)
function(borvane_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzzers ${name})
endfunction()

# A manager plug-in: the sources of its folder (Applikationen/Kestrum/Manager/
# <Name> unless SOURCES names them), built on the manager frame, its pictures
# (<folder>/Resources/*.png) compiled in as the Qt resources ":/<Name>/<file>",
# staged as Applikationen/Manager/<Name>.so unless OUTPUT_DIRECTORY says
# otherwise. Like the node handlers, it has no unique symbols, so that the
# host's unload unmaps it. A new plug-in needs only its folder with a
# CMakeLists.txt that calls this function.
#   borvane_manager_plugin(NAME DESCRIPTION "text" [SOURCES files...] [LINK libs...]
#                          [OUTPUT_DIRECTORY dir] [RESOURCES folder])
function(borvane_manager_plugin name)
    cmake_parse_arguments(ARG "" "DESCRIPTION;OUTPUT_DIRECTORY;RESOURCES" "SOURCES;LINK" ${ARGN})
    set(folder Applikationen/Kestrum/Manager/${name})
    if(ARG_SOURCES)
        set(sources ${ARG_SOURCES})
    else()
        borvane_collect_sources(sources ${folder})
    endif()
    if(NOT ARG_RESOURCES)
        set(ARG_RESOURCES ${PROJECT_SOURCE_DIR}/${folder}/Resources)
    endif()
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY ${BORVANE_STAGE_DIR}/Applikationen/Manager)
    endif()
    add_library(${name} MODULE ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ManagerFrame DBUi DB Qt6::Widgets ${ARG_LINK})
    target_compile_options(${name} PRIVATE ${BORVANE_WARNINGS} -fno-gnu-unique)
    # Every copy of a plug-in keeps its own frame: its references bind inside it.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
    file(GLOB pictures ${ARG_RESOURCES}/*.png)
    if(pictures)
        qt_add_resources(${name} ${name}_pictures PREFIX /${name} BASE ${ARG_RESOURCES} FILES ${pictures})
    endif()
    file(RELATIVE_PATH to_shared ${ARG_OUTPUT_DIRECTORY} ${BORVANE_SHARED_DIR})
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN/${to_shared}")
    add_dependencies(${name} stage_tree)
    borvane_version_info(${name} "${ARG_DESCRIPTION}")
endfunction()
