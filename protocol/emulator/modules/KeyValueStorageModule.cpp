// Key-value storage feature of an emulated device: entries of a byte-string
// key and a byte-string value, named by 16-bit handles the device hands out,
// held in memory only. Every open session hears of each creation, completed
// value write and deletion.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/wire/CommandIds.h"

#include <cstdlib>
#include <cstring>

namespace {

enum : uint8_t {
    Kv_FlagCreate = 0x01,
};

enum : uint16_t {
    EntryRecordSize = 4,    // handle u16, value length u16
    GetValueRequestSize = 6, // handle, offset, size
    SetValueHeaderSize = 6,  // handle, value size, offset
    MaxHandle = 0xFFFF,
    MaxEntries = 0xFFFF,     // one per non-zero handle
};

struct KvEntry
{
    KvEntry *next;
    uint16_t handle; // never 0
    uint8_t keyLength;
    uint8_t key[255];
    EmulatorBytes value;
};

struct EmulatedKeyValueStorageModule
{
    EmulatedDevice *device;
    KvEntry *entries; // in order of creation
    uint16_t entryCount;
    uint16_t lastHandle;
};

KvEntry *findHandle(const EmulatedKeyValueStorageModule *module, uint16_t handle)
{
    for (KvEntry *entry = module->entries; entry; entry = entry->next) {
        if (entry->handle == handle)
            return entry;
    }
    return nullptr;
}

KvEntry *findKey(const EmulatedKeyValueStorageModule *module, const uint8_t *key, uint8_t keyLength)
{
    for (KvEntry *entry = module->entries; entry; entry = entry->next) {
        if (entry->keyLength == keyLength && memcmp(entry->key, key, keyLength) == 0)
            return entry;
    }
    return nullptr;
}

uint16_t valueLength(const KvEntry *entry)
{
    return uint16_t(entry->value.length);
}

// Rising handles, 65535 wraps to 1, those still in use are skipped. The
// caller makes sure a free handle exists.
uint16_t drawHandle(EmulatedKeyValueStorageModule *module)
{
    uint16_t handle = module->lastHandle;
    do {
        handle = handle == MaxHandle ? 1 : uint16_t(handle + 1);
    } while (findHandle(module, handle));
    module->lastHandle = handle;
    return handle;
}

void freeEntry(KvEntry *entry)
{
    emulatorBytesFree(&entry->value);
    free(entry);
}

// ---- Notifications ----

struct EntryChange
{
    TD_SessionId sessionId;
    uint16_t handle;
    uint16_t valueSize;
};

uint16_t encodeEntry(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const EntryChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU16(&writer, change->handle);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

uint16_t encodeValueChanged(TD_Buffer *buffer, const void *data)
{
    const auto *change = static_cast<const EntryChange *>(data);
    EmulatorPayloadWriter writer = emulatorWriter(buffer);
    emulatorWriteU8(&writer, change->sessionId);
    emulatorWriteU16(&writer, change->handle);
    emulatorWriteU16(&writer, change->valueSize);
    buffer->length = emulatorWriterLength(&writer);
    return buffer->length;
}

void notifyEntryCreated(EmulatedKeyValueStorageModule *module, TD_SessionId sessionId, uint16_t handle)
{
    emulatorLogInfo(module->device, "Notify entry created. SessionId %d, handle %d", int(sessionId), int(handle));
    const EntryChange change = {sessionId, handle, 0};
    emulatorNotifyAll(module->device, TD_FeatureId_KeyValueStorage, TD_KeyValueStorage_Notification_EntryCreated,
                      encodeEntry, &change);
}

void notifyValueChanged(EmulatedKeyValueStorageModule *module, TD_SessionId sessionId, uint16_t handle,
                        uint16_t valueSize)
{
    emulatorLogInfo(module->device, "Notify value changed. SessionId %d, handle %d, valueSize %d", int(sessionId),
                    int(handle), int(valueSize));
    const EntryChange change = {sessionId, handle, valueSize};
    emulatorNotifyAll(module->device, TD_FeatureId_KeyValueStorage, TD_KeyValueStorage_Notification_ValueChanged,
                      encodeValueChanged, &change);
}

void notifyEntryDeleted(EmulatedKeyValueStorageModule *module, TD_SessionId sessionId, uint16_t handle)
{
    emulatorLogInfo(module->device, "Notify entry deleted. SessionId %d, handle %d", int(sessionId), int(handle));
    const EntryChange change = {sessionId, handle, 0};
    emulatorNotifyAll(module->device, TD_FeatureId_KeyValueStorage, TD_KeyValueStorage_Notification_EntryDeleted,
                      encodeEntry, &change);
}

// ---- Commands ----

TD_Status getEntries(EmulatedKeyValueStorageModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Get entries"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t offset = emulatorReadU16(&reader);
    if (offset > module->entryCount) {
        emulatorLogWarning(device, "Get entries failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, module->entryCount);
    const KvEntry *entry = module->entries;
    for (uint16_t skipped = 0; entry && skipped < offset; ++skipped)
        entry = entry->next;
    // Only whole records, as many as the answer has room for.
    for (; entry && emulatorWriterRoom(&writer) >= EntryRecordSize; entry = entry->next) {
        emulatorWriteU16(&writer, entry->handle);
        emulatorWriteU16(&writer, valueLength(entry));
    }
    return emulatorWriterFinish(&writer, response);
}

TD_Status getEntry(EmulatedKeyValueStorageModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint8_t keyLength = emulatorReadU8(&reader);
    if (request->length <= 1 || emulatorReaderRemaining(&reader) != uint16_t(keyLength + 1)) {
        emulatorLogWarning(device, "Get entry failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    const uint8_t *key = reader.data + reader.offset;
    const uint8_t flags = key[keyLength];

    KvEntry *entry = findKey(module, key, keyLength);
    if (!entry) {
        if (!(flags & Kv_FlagCreate)) {
            emulatorLogWarning(device, "Get entry failed. Key not found");
            return TD_Status_InvalidParameter;
        }
        if (!emulatorRequireActive(device, sessionId, "Get entry"))
            return TD_Status_NotActive;
        if (module->entryCount == MaxEntries) {
            // Every handle is taken: drawing another would never end.
            emulatorLogWarning(device, "Get entry failed. No free handle");
            return TD_Status_InsufficientResources;
        }
        entry = static_cast<KvEntry *>(calloc(1, sizeof(KvEntry)));
        if (!entry) {
            emulatorLogWarning(device, "Get entry failed. Out of memory");
            return TD_Status_InsufficientResources;
        }
        entry->handle = drawHandle(module);
        entry->keyLength = keyLength;
        memcpy(entry->key, key, keyLength);
        KvEntry **tail = &module->entries;
        while (*tail)
            tail = &(*tail)->next;
        *tail = entry;
        ++module->entryCount;
        notifyEntryCreated(module, sessionId, entry->handle);
    }
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU16(&writer, entry->handle);
    emulatorWriteU16(&writer, valueLength(entry));
    return emulatorWriterFinish(&writer, response);
}

TD_Status getKey(EmulatedKeyValueStorageModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, 2, "Get key"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const KvEntry *entry = findHandle(module, emulatorReadU16(&reader));
    if (!entry) {
        emulatorLogWarning(device, "Get key failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    if (!response->data || response->length < 1 + entry->keyLength) {
        emulatorLogWarning(device, "Get key failed. Invalid response buffer");
        return TD_Status_InvalidParameter;
    }
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteU8(&writer, entry->keyLength);
    emulatorWriteBytes(&writer, entry->key, entry->keyLength);
    return emulatorWriterFinish(&writer, response);
}

TD_Status getValue(EmulatedKeyValueStorageModule *module, const TD_Buffer *request, TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireSize(device, request, GetValueRequestSize, "Get value"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const KvEntry *entry = findHandle(module, emulatorReadU16(&reader));
    const uint16_t offset = emulatorReadU16(&reader);
    const uint16_t size = emulatorReadU16(&reader);
    if (!entry || size == 0 || uint32_t(offset) + size > valueLength(entry)) {
        emulatorLogWarning(device, "Get value failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    if (!response->data || response->length < size) {
        emulatorLogWarning(device, "Get value failed. Invalid response buffer");
        return TD_Status_InvalidParameter;
    }
    EmulatorPayloadWriter writer = emulatorWriter(response);
    emulatorWriteBytes(&writer, entry->value.data + offset, size);
    return emulatorWriterFinish(&writer, response);
}

TD_Status setValue(EmulatedKeyValueStorageModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Set entry"))
        return TD_Status_NotActive;
    if (request->length <= SetValueHeaderSize) {
        emulatorLogWarning(device, "Set entry failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t handle = emulatorReadU16(&reader);
    const uint16_t valueSize = emulatorReadU16(&reader);
    const uint16_t offset = emulatorReadU16(&reader);
    const uint16_t chunkLength = emulatorReaderRemaining(&reader);
    if (uint32_t(offset) + chunkLength > valueSize) {
        emulatorLogWarning(device, "Set entry failed. Invalid size");
        return TD_Status_InvalidSize;
    }
    KvEntry *entry = findHandle(module, handle);
    if (!entry) {
        emulatorLogWarning(device, "Set value failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    // A later chunk must land inside the value its first chunk began.
    if (offset != 0 && uint32_t(offset) + chunkLength > valueLength(entry)) {
        emulatorLogWarning(device, "Set value failed. Invalid state");
        return TD_Status_InvalidState;
    }
    if (offset == 0) {
        EmulatorBytes fresh = emulatorBytesCreate(valueSize);
        if (fresh.length != valueSize) {
            emulatorLogWarning(device, "Set value failed. Out of memory");
            return TD_Status_InsufficientResources;
        }
        emulatorBytesFree(&entry->value);
        entry->value = fresh;
    }
    memcpy(entry->value.data + offset, reader.data + reader.offset, chunkLength);
    emulatorLogInfo(device, "Set value. ChunkOffset %d, ChunkSize %d, ValueSize %d", int(offset), int(chunkLength),
                    int(valueSize));
    if (uint32_t(offset) + chunkLength == valueSize)
        notifyValueChanged(module, sessionId, handle, valueSize);
    response->length = 0;
    return TD_Status_Success;
}

TD_Status deleteEntry(EmulatedKeyValueStorageModule *module, TD_SessionId sessionId, const TD_Buffer *request,
                      TD_Buffer *response)
{
    EmulatedDevice *device = module->device;
    if (!emulatorRequireActive(device, sessionId, "Delete entry"))
        return TD_Status_NotActive;
    if (!emulatorRequireSize(device, request, 2, "Delete entry"))
        return TD_Status_InvalidSize;
    EmulatorPayloadReader reader = emulatorReader(request);
    const uint16_t handle = emulatorReadU16(&reader);
    KvEntry **link = &module->entries;
    while (*link && (*link)->handle != handle)
        link = &(*link)->next;
    if (!*link) {
        emulatorLogWarning(device, "Delete entry failed. Invalid parameter");
        return TD_Status_InvalidParameter;
    }
    KvEntry *entry = *link;
    *link = entry->next;
    freeEntry(entry);
    --module->entryCount;
    notifyEntryDeleted(module, sessionId, handle);
    response->length = 0;
    return TD_Status_Success;
}

void destruct(void *state)
{
    auto *module = static_cast<EmulatedKeyValueStorageModule *>(state);
    KvEntry *entry = module->entries;
    while (entry) {
        KvEntry *next = entry->next;
        freeEntry(entry);
        entry = next;
    }
    module->entries = nullptr;
    module->entryCount = 0;
}

TD_Status dispatch(void *state, TD_SessionId sessionId, TD_CommandId commandId, const TD_Buffer *request,
                   TD_Buffer *response)
{
    auto *module = static_cast<EmulatedKeyValueStorageModule *>(state);
    switch (commandId) {
    case TD_KeyValueStorage_Command_GetEntries:
        return getEntries(module, request, response);
    case TD_KeyValueStorage_Command_GetEntry:
        return getEntry(module, sessionId, request, response);
    case TD_KeyValueStorage_Command_GetKey:
        return getKey(module, request, response);
    case TD_KeyValueStorage_Command_GetValue:
        return getValue(module, request, response);
    case TD_KeyValueStorage_Command_SetValue:
        return setValue(module, sessionId, request, response);
    case TD_KeyValueStorage_Command_DeleteEntry:
        return deleteEntry(module, sessionId, request, response);
    default:
        return TD_Status_InvalidCommandId;
    }
}

} // namespace

// The core hands over a zero-filled block: an empty store, last handle 0.
extern const EmulatorModule emulatorKeyValueStorageModule;
const EmulatorModule emulatorKeyValueStorageModule = {
    "KeyValueStorage", TD_FeatureId_KeyValueStorage, sizeof(EmulatedKeyValueStorageModule), nullptr, destruct,
    dispatch,          nullptr,                      nullptr,                               nullptr, nullptr,
};
