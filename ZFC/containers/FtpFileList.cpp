/*
 * Keeps directory listings as two kinds of linked list: one of file entries with fixed-size text
 * fields, the other of paths, each owning a file list of its own. New elements are appended before
 * their pointer is returned, so callers fill in an element that is already linked. Lookups walk
 * the chain from its first element and give null when nothing matches.
 */
#include "FtpFileList.h"

#include <windows.h>

#include "ZSjisText.h"

FtpFileElement::FtpFileElement() { Clear(); }

// Emptying a text zeroes its first byte only; the bytes after it keep their old contents.
void FtpFileElement::Clear()
{
    directoryBL = 0;
    permition[0] = dircount[0] = owner[0] = ownerGroup[0] = '\0';
    size[0] = writeTime[0] = name[0] = path[0] = '\0';
    needUpdate = 0;
    modifiTime = 0;
}

void FtpFileElement::initialize()
{
    ZListXElement::initialize();
    Clear();
}

// The setters bound each copy by sizeof of the field, which works only while the fields are
// arrays: for a pointer it would give the pointer's size.
void FtpFileElement::SetPermition(const char* t) { sjis::Copy(permition, sizeof permition, t); }
void FtpFileElement::SetDircount(const char* t) { sjis::Copy(dircount, sizeof dircount, t); }
void FtpFileElement::SetOwner(const char* t) { sjis::Copy(owner, sizeof owner, t); }
void FtpFileElement::SetOwnerGroup(const char* t) { sjis::Copy(ownerGroup, sizeof ownerGroup, t); }
void FtpFileElement::SetSize(const char* t) { sjis::Copy(size, sizeof size, t); }
void FtpFileElement::SetWriteTime(const char* t) { sjis::Copy(writeTime, sizeof writeTime, t); }
void FtpFileElement::SetName(const char* t) { sjis::Copy(name, sizeof name, t); }
void FtpFileElement::SetPath(const char* t) { sjis::Copy(path, sizeof path, t); }

// Leaves the base part alone, so the entry keeps its own place in its list. A field added to the
// class must be added here and in Clear().
void FtpFileElement::CopyFields(const FtpFileElement& f)
{
    directoryBL = f.directoryBL;
    sjis::Copy(permition, sizeof permition, f.permition);
    sjis::Copy(dircount, sizeof dircount, f.dircount);
    sjis::Copy(owner, sizeof owner, f.owner);
    sjis::Copy(ownerGroup, sizeof ownerGroup, f.ownerGroup);
    sjis::Copy(size, sizeof size, f.size);
    sjis::Copy(writeTime, sizeof writeTime, f.writeTime);
    sjis::Copy(name, sizeof name, f.name);
    sjis::Copy(path, sizeof path, f.path);
    needUpdate = f.needUpdate;
    modifiTime = f.modifiTime;
}

// ---------------------------------------------------------------------------

FtpFileList::FtpFileList() = default;
FtpFileList::~FtpFileList() = default;

FtpFileElement* FtpFileList::CreateFileElm()
{
    auto* e = new FtpFileElement;
    Append(e);
    return e;
}

// A null `from` still appends an entry, an empty one.
FtpFileElement* FtpFileList::CreateFileElm(FtpFileElement* from)
{
    FtpFileElement* e = CreateFileElm();
    if (from) e->CopyFields(*from);
    return e;
}

FtpFileElement* FtpFileList::SearchFileElm(const char* name)
{
    if (!name) return nullptr;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* f = static_cast<FtpFileElement*>(e);
        // With duplicate names the first one wins. lstrcmpA compares by the user's locale and
        // minds letter case.
        if (lstrcmpA(f->GetName(), name) == 0) return f;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

ZFTPPathFileElement::ZFTPPathFileElement() : filePath{}, list(new FtpFileList) {}

ZFTPPathFileElement::~ZFTPPathFileElement() { delete list; }

void ZFTPPathFileElement::initialize()
{
    ZListXElement::initialize();
    filePath[0] = '\0';
    // The list object is reused, not replaced, so a pointer to it stays good over a reset.
    list->Release();
    list->initialize();
}

void ZFTPPathFileElement::SetFilePath(const char* t) { sjis::Copy(filePath, sizeof filePath, t); }

FtpPathFileList::FtpPathFileList() = default;
FtpPathFileList::~FtpPathFileList() = default;

ZFTPPathFileElement* FtpPathFileList::CreateZFTPPathFileElement()
{
    auto* e = new ZFTPPathFileElement;
    Append(e);
    return e;
}

// Paths are compared as given: "/a" and "/a/" are two different entries.
ZFTPPathFileElement* FtpPathFileList::SearchZFTPPathFileElement(const char* path)
{
    if (!path) return nullptr;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* f = static_cast<ZFTPPathFileElement*>(e);
        if (lstrcmpA(f->GetFilePath(), path) == 0) return f;
    }
    return nullptr;
}
