#pragma once

// Realtime colour updates of the lightings and ARGB device modules. A request
// holds a command count and that many commands, each starting with its type
// byte; type 0 commits. The request is checked whole before anything is
// buffered; a commit hands what was buffered to the module, which may keep
// what it shows, and empties the buffer.

#include "protocol/emulator/EmulatorModule.h"

#include <cstdint>
#include <cstdlib>

// Part of a zero-filled module state: empty until the first command.
template <typename Command>
struct EmulatorColorBuffer
{
    Command *commands;
    uint32_t count;
    uint32_t capacity;
};

// False, and nothing kept, when memory runs out.
template <typename Command>
bool emulatorColorBufferAppend(EmulatorColorBuffer<Command> *buffer, const Command &command)
{
    if (buffer->count == buffer->capacity) {
        const uint32_t capacity = buffer->capacity ? buffer->capacity * 2 : 64;
        auto *grown = static_cast<Command *>(realloc(buffer->commands, capacity * sizeof(Command)));
        if (!grown)
            return false;
        buffer->commands = grown;
        buffer->capacity = capacity;
    }
    buffer->commands[buffer->count++] = command;
    return true;
}

template <typename Command>
void emulatorColorBufferFree(EmulatorColorBuffer<Command> *buffer)
{
    free(buffer->commands);
}

// Whether `count` commands lie wholly within the reader's bytes.
// `tailBytes(type, reader)` reads the length fields that follow a command's
// type byte and returns how many bytes come after them (0 for a type it does
// not know).
template <typename TailBytes>
bool emulatorColorCommandsFit(EmulatorPayloadReader reader, uint8_t count, TailBytes tailBytes)
{
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t type = emulatorReadU8(&reader);
        const uint32_t tail = tailBytes(type, &reader);
        if (!emulatorReaderOk(&reader) || emulatorReaderRemaining(&reader) < tail)
            return false;
        reader.offset = uint16_t(reader.offset + tail);
    }
    return true;
}

// Reads the command count and the commands from `reader` into `buffer`.
// `operation` starts the failure warnings ("Realtime update failed. ..."),
// `kind` names the commit line ("Committing realtime updates. ...").
// `parse(reader, command)` reads the fields of a command whose `type` is set
// and not a commit; false for a type it does not know, which is then skipped
// by its type byte alone. Command is a plain struct with a `type` byte.
// `commit(buffer)` sees the buffered commands at each commit.
template <typename Command, typename TailBytes, typename Parse, typename Commit>
TD_Status emulatorTakeColorUpdates(const EmulatedDevice *device, EmulatorColorBuffer<Command> *buffer,
                                   EmulatorPayloadReader *reader, const char *operation, const char *kind,
                                   TailBytes tailBytes, Parse parse, Commit commit)
{
    const uint8_t count = emulatorReadU8(reader);
    if (emulatorReaderRemaining(reader) < count) {
        emulatorLogWarning(device, "%s failed. Invalid commands count", operation);
        return TD_Status_InvalidSize;
    }
    // Nothing is buffered from a request whose commands run past its end.
    if (!emulatorColorCommandsFit(*reader, count, tailBytes)) {
        emulatorLogWarning(device, "%s failed. Invalid commands size", operation);
        return TD_Status_InvalidSize;
    }

    for (uint8_t i = 0; i < count; ++i) {
        Command command = {};
        command.type = emulatorReadU8(reader);
        if (command.type == 0) {
            emulatorLogInfo(device, "Committing %s updates. Commands buffer count: %d", kind, int(buffer->count));
            commit(*buffer);
            buffer->count = 0;
            continue;
        }
        if (parse(reader, &command))
            emulatorColorBufferAppend(buffer, command);
    }
    return TD_Status_Success;
}

// The same, for a module that keeps nothing of a commit.
template <typename Command, typename TailBytes, typename Parse>
TD_Status emulatorTakeColorUpdates(const EmulatedDevice *device, EmulatorColorBuffer<Command> *buffer,
                                   EmulatorPayloadReader *reader, const char *operation, const char *kind,
                                   TailBytes tailBytes, Parse parse)
{
    return emulatorTakeColorUpdates(device, buffer, reader, operation, kind, tailBytes, parse,
                                    [](const EmulatorColorBuffer<Command> &) {});
}
