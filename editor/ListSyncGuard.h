#pragma once

namespace mz {

/// Set while the program itself changes the selection of the four lists, so that the lists'
/// selection handling (passing the row on, opening the item properties menu) leaves those changes
/// alone. It is no lock: everything runs on the one user-interface thread.
class ListSyncGuard {
public:
    /// Keeps the guard set from its making to its end; holds may nest.
    class Hold {
    public:
        explicit Hold(ListSyncGuard& guard) : m_guard(guard), m_wasSet(guard.m_set) { guard.m_set = true; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { m_guard.m_set = m_wasSet; }

    private:
        ListSyncGuard& m_guard;
        bool m_wasSet;
    };

    bool isSet() const { return m_set; }

private:
    bool m_set = false;
};

} // namespace mz
