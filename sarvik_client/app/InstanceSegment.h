#pragma once

#include <QSharedMemory>
#include <QString>

#include <memory>

namespace sarvik::client {

// One user's shared segment of a given name. Its System V key comes from a key
// file in the user's runtime folder, which no other user can write; a segment
// found at that key is used only when this user made and owns it. Qt locks
// only segments named by its own keys, whose files lie in the shared
// temporary folder, so the cross-process lock is a lock file beside the key
// file. Creating, attaching and detaching take the lock as Qt's do.
class InstanceSegment
{
public:
    // The key file is the name, "-" and the user id, in runtimeFolder().
    explicit InstanceSegment(const QString& name);
    ~InstanceSegment();
    InstanceSegment(const InstanceSegment&) = delete;
    InstanceSegment& operator=(const InstanceSegment&) = delete;

    // A segment of another user at the key makes way for a new key file, and
    // so a new key: AlreadyExists means a segment of this user's.
    bool create(int size);
    // Refuses a segment that is not this user's (PermissionDenied).
    bool attach();
    bool detach();
    bool isAttached() const { return memory->isAttached(); }
    bool lock();
    bool unlock();
    void* data() { return memory->data(); }
    const void* constData() const { return memory->constData(); }
    int size() const { return memory->size(); }
    QSharedMemory::SharedMemoryError error() const;
    QString keyFile() const { return memory->nativeKey(); }
    // The system's id of the segment at the key, -1 when there is none.
    int systemId() const;
    // The process that made the segment at the key, the instance that holds
    // it; 0 when there is none.
    qint64 creatorProcessId() const;

    // XDG_RUNTIME_DIR when it is a folder of this user's that no one else may
    // use, otherwise <per-user data folder>/Quessel Solutions/Vexa/runtime
    // (made 0700); empty, with a warning, when neither is such a folder.
    static QString runtimeFolder();

private:
    // Qt's object for a native key fails every create and attach after its
    // first create: a detached one is replaced before each.
    QSharedMemory& freshMemory();
    bool foreignSegmentAtKey() const;
    bool renewKeyFile();

    std::unique_ptr<QSharedMemory> memory;
    int lockDescriptor = -1;
    bool locked = false;
    QSharedMemory::SharedMemoryError refusal = QSharedMemory::NoError;
};

} // namespace sarvik::client
