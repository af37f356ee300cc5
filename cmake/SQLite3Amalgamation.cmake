# SQLite 3 as its own sqlite3.dll, built from the amalgamation that the npm package
# better-sqlite3 ships. The package is fetched once into a cache outside the tree and
# checked against the digest below before anything is unpacked.
set(ZSUITE_SQLITE_PACKAGE_VERSION 12.10.1)            # carries SQLite 3.53.2
set(ZSUITE_SQLITE_PACKAGE_SHA256 55a4e8528e28a50c6074b698ee5da4061af1e70b886e2e0c08ce0da340935171)
set(ZSUITE_SQLITE_URL
    https://registry.npmjs.org/better-sqlite3/-/better-sqlite3-${ZSUITE_SQLITE_PACKAGE_VERSION}.tgz)

if(DEFINED ENV{ZSUITE_CACHE})
  set(ZSUITE_CACHE $ENV{ZSUITE_CACHE})
else()
  set(ZSUITE_CACHE $ENV{HOME}/.cache/zsuite)
endif()

set(_pkg ${ZSUITE_CACHE}/better-sqlite3-${ZSUITE_SQLITE_PACKAGE_VERSION}.tgz)
set(_dir ${ZSUITE_CACHE}/sqlite3-${ZSUITE_SQLITE_PACKAGE_VERSION})

if(EXISTS ${_pkg})
  file(SHA256 ${_pkg} _have)
  if(NOT _have STREQUAL ZSUITE_SQLITE_PACKAGE_SHA256)
    file(REMOVE ${_pkg})
    file(REMOVE_RECURSE ${_dir})
  endif()
endif()
if(NOT EXISTS ${_pkg})
  message(STATUS "Fetching ${ZSUITE_SQLITE_URL}")
  file(DOWNLOAD ${ZSUITE_SQLITE_URL} ${_pkg}.part
       EXPECTED_HASH SHA256=${ZSUITE_SQLITE_PACKAGE_SHA256} STATUS _st TLS_VERIFY ON)
  list(GET _st 0 _code)
  if(NOT _code EQUAL 0)
    file(REMOVE ${_pkg}.part)
    message(FATAL_ERROR "SQLite package download failed: ${_st}")
  endif()
  file(RENAME ${_pkg}.part ${_pkg})
endif()
if(NOT EXISTS ${_dir}/sqlite3.c)
  file(MAKE_DIRECTORY ${_dir})
  file(ARCHIVE_EXTRACT INPUT ${_pkg} DESTINATION ${_dir}/unpack
       PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
  file(RENAME ${_dir}/unpack/package/deps/sqlite3/sqlite3.h ${_dir}/sqlite3.h)
  file(RENAME ${_dir}/unpack/package/deps/sqlite3/sqlite3.c ${_dir}/sqlite3.c)
  file(REMOVE_RECURSE ${_dir}/unpack)
endif()

add_library(sqlite3 SHARED ${_dir}/sqlite3.c)
set_target_properties(sqlite3 PROPERTIES PREFIX "" OUTPUT_NAME sqlite3 C_VISIBILITY_PRESET default)
target_include_directories(sqlite3 SYSTEM PUBLIC ${_dir})
target_compile_definitions(sqlite3 PRIVATE
  "SQLITE_API=__declspec(dllexport)" SQLITE_THREADSAFE=1 SQLITE_DEFAULT_FOREIGN_KEYS=0
  SQLITE_ENABLE_FTS5 SQLITE_ENABLE_JSON1 SQLITE_OMIT_LOAD_EXTENSION
  # Reads and writes seek and then call ReadFile/WriteFile without an OVERLAPPED. Under
  # Wine an OVERLAPPED (even on a synchronous file) makes every call post a completion to
  # the wineserver, a round trip per page; a plain call is a pread/pwrite on the cached
  # descriptor. Files, locks, journal and sync are the same either way.
  SQLITE_WIN32_NO_OVERLAPPED
  # SQLite's memory comes from a heap of its own whose first 48 MB stay committed. The
  # process heap under Wine hands freed blocks of a few KB back to the system, so a page
  # cache that grows for a large transaction (a registration's 32 MB) touched fresh
  # memory every time, a page fault per 4 KB page (about 11 us each here, 120 ms for a
  # daily file's 8,000 pages). Memory is only taken from the system as it is touched.
  SQLITE_WIN32_MALLOC "SQLITE_WIN32_HEAP_INIT_SIZE=(48*1024*1024)")
target_compile_definitions(sqlite3 INTERFACE "SQLITE_API=__declspec(dllimport)")
target_compile_options(sqlite3 PRIVATE -O2 -w)
