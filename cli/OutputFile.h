#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CAtomicFile.h"

// The file a subcommand writes, with the editor's save code: the bytes go to a new file beside
// the target, which takes its place only when everything was written, so a failure never
// leaves a half-written file where the earlier one was. In a folder that takes no new file the
// file is rewritten in place, its earlier contents kept in the state folder first and put back
// on failure. "-" is standard output.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Nothing, or why not. An existing target is replaced only with replace set. Says where the
    // earlier contents of a target whose save was cut short lie.
    std::optional<std::string> Open(const std::string& path, bool replace);
    // Where the bytes go, as a stream and as an archive stream.
    std::ostream& Stream() { return m_stream; }
    IArchiveStream& Archive();
    // Why a write failed, in the words Commit() would use; nothing while every write went
    // through. A writer that fails on its stream knows no more than that the stream failed.
    std::optional<std::string> WriteFailure() const;
    // Throws the output away after its writer failed. Nothing, or (when the earlier contents of
    // a file rewritten in place could not be put back) a sentence naming where they are kept.
    std::string Abandon();
    // Puts the file in place; nothing, or why not (then the target is as it was, unless the
    // reason says where its earlier contents are kept).
    std::optional<std::string> Commit();

private:
    class StandardOutput;
    class Buffer;

    std::string OpenFailure(int error) const;
    std::string LeftIncomplete() const;

    std::unique_ptr<CAtomicFile> m_file;
    std::unique_ptr<IArchiveStream> m_stdout;
    IArchiveStream* m_sink = nullptr;
    std::unique_ptr<Buffer> m_buffer;
    std::ostream m_stream;
};
