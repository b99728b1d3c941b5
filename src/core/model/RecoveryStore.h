#pragma once

#include <string>
#include <vector>

class CKx7Doc;

// Copies of unsaved portfolios, kept in a per-user folder while changes are not saved,
// so that a crash loses nothing. Each running program writes one copy, named after its
// host and process, with a note of the portfolio file it belongs to.
class RecoveryStore {
public:
    // A copy left by a program that is no longer running.
    struct Orphan {
        std::string copyPath;      // the .kx7 recovery copy
        std::string originalPath;  // the portfolio it belongs to; empty for "Untitled"
        int pid = 0;
    };

    explicit RecoveryStore(std::string folder);

    // Replaces this program's copy with the document; an error text when it failed.
    std::string Write(const CKx7Doc& doc) const;
    // Removes this program's copy (after a save, a close or a discard).
    void Remove() const;
    bool HasCopy() const;

    // Copies whose programs on this host have ended, oldest process id first.
    std::vector<Orphan> FindOrphans() const;

    // A copy that could not be read is kept under another name for the user to look at;
    // returns its new path, or an empty text when it could not be moved.
    static std::string SetAside(const Orphan& orphan);
    static void Discard(const Orphan& orphan);

    // Moves into this store's folder what programs of this host that have ended left in
    // `formerFolder` (where earlier versions kept their copies): each copy with its note,
    // and any copy set aside beside them. A copy whose program still runs, or of another
    // host, is left for a later start; `formerFolder` goes once it is empty. A copy that
    // cannot be moved (its name is taken here, or the move fails) stays where it was,
    // whole, and gives one text naming it and the reason.
    std::vector<std::string> AdoptCopiesFrom(const std::string& formerFolder) const;

private:
    std::string CopyPath(int pid) const;

    std::string m_folder;
};
