// The file layer the suite's SQLite connections open with: SQLite's own Windows layer,
// with the writes of a rollback journal gathered into blocks.
//
// A transaction journals each page it changes in three writes (page number, page,
// checksum); under Wine every write is a round through the emulated system call. The
// journal's writes that follow one another are kept and handed on as one write, before
// anything else is done with the journal (read, sync, size, truncate, close) and before
// anything but a read is done with its database file: a page never reaches the database
// before its journal record reaches the file, so a process that dies half way leaves a
// journal that rolls the database back as before. The bytes written are the same.
#pragma once

// The name to open a connection with (sqlite3_open_v2's last argument); the layer is
// registered on the first call.
const char* JournalBufferingVfs();
