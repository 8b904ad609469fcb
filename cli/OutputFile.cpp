/*
 * Writes a command's result either to standard output or to a file that is put in place on commit.
 * Text passes from the stream through Buffer, which collects it in chunks, to the current sink:
 * StandardOutput or a CAtomicFile. Buffer keeps the first error number, because a standard stream
 * tells its user only that it failed. Open must succeed before anything is written, and the caller
 * then ends with Commit or with Abandon.
 */
#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Diagnostics.h"
#include "InterruptedSave.h"
#include "MessageText.h"
#include "ProgramFolders.h"
#include "resource.h"

class OutputFile::StandardOutput : public IArchiveStream {
public:
    int Write(const char* data, std::size_t size) override {
        while (size > 0) {
            // write may take fewer bytes than offered, for example on a pipe, so the loop moves on
            // by what was taken until nothing is left.
            const ssize_t done = ::write(STDOUT_FILENO, data, size);
            if (done < 0 && errno == EINTR) continue;
            // A result of 0 sets no errno and would otherwise loop forever, so it is reported as
            // EIO.
            if (done <= 0) return done < 0 ? errno : EIO;
            data += done;
            size -= static_cast<std::size_t>(done);
        }
        return 0;
    }
};

// A stream buffer that hands full chunks to the archive stream and remembers the first failure,
// with its cause. Written to as an archive stream it passes the bytes straight on, after those
// it holds.
class OutputFile::Buffer : public std::streambuf, public IArchiveStream {
public:
    Buffer() : m_bytes(64 * 1024) { setp(m_bytes.data(), m_bytes.data() + m_bytes.size()); }
    void SetSink(IArchiveStream* sink) { m_sink = sink; }
    int Error() const { return m_error; }

    int Write(const char* data, std::size_t size) override {
        // The held bytes go out first, so that text written through the stream and blocks written
        // here keep their order. After an error sync fails, and nothing more reaches the sink.
        if (sync() == 0 && m_sink != nullptr) m_error = m_sink->Write(data, size);
        return m_error;
    }

protected:
    int_type overflow(int_type c) override {
        // sync empties the buffer, which makes room for the character that did not fit. A call
        // with eof carries no character and is just a request to flush.
        if (sync() != 0) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    int sync() override {
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        if (m_error == 0 && size != 0 && m_sink != nullptr) m_error = m_sink->Write(pbase(), size);
        // The buffer is reset after a failure too. Its bytes are dropped, but the stored error
        // keeps every later sync failing, so the loss cannot pass for success.
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
        return m_error == 0 ? 0 : -1;
    }

private:
    std::vector<char> m_bytes;
    IArchiveStream* m_sink = nullptr;
    int m_error = 0;
};

OutputFile::OutputFile() : m_buffer(std::make_unique<Buffer>()), m_stream(m_buffer.get()) {}

// Defined here and not in the header because destroying the owned Buffer and StandardOutput needs
// their full definitions, which exist only in this file.
OutputFile::~OutputFile() = default;

std::optional<std::string> OutputFile::Open(const std::string& path, bool replace) {
    if (path == "-") {
        m_stdout = std::make_unique<StandardOutput>();
        m_sink = m_stdout.get();
        m_buffer->SetSink(m_sink);
        return std::nullopt;
    }
    struct stat status {};
    // lstat does not follow links, so a symbolic link counts as existing output even when its
    // target is missing, and needs replace as well.
    if (::lstat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return MessageText::Shown(IDS_CLI_IS_FOLDER);
        if (!replace) return MessageText::Shown(IDS_CLI_OUTPUT_EXISTS);
    }
    InterruptedSave::Report(path);
    m_file = std::make_unique<CAtomicFile>();
    // Set before Open, as a file in a folder that takes no new file is rewritten in place and its
    // earlier contents are kept here.
    m_file->SetCopyFolder(ProgramFolders::State());
    if (const int error = m_file->Open(path)) return OpenFailure(error);
    // The sink is connected only once the file is open, so a refused output never receives bytes.
    m_sink = m_file.get();
    m_buffer->SetSink(m_sink);
    return std::nullopt;
}

IArchiveStream& OutputFile::Archive() { return *m_buffer; }

std::optional<std::string> OutputFile::WriteFailure() const {
    if (const int error = m_buffer->Error()) return Diagnostics::CauseText(error);
    return std::nullopt;
}

std::string OutputFile::Abandon() {
    if (m_file) m_file->Abandon();
    return LeftIncomplete();
}

std::optional<std::string> OutputFile::Commit() {
    // Pushes out the last partial chunk. Its error can be read from the buffer only after this, so
    // the flush has to come first.
    m_stream.flush();
    int error = m_buffer->Error();
    // The stream can have failed without the sink reporting a cause; that must not be committed as
    // a success.
    if (error == 0 && !m_stream) error = EIO;
    if (m_file) {
        if (error == 0) error = m_file->Commit();
        // Covers both a failed write and a failed commit. It runs before LeftIncomplete, which
        // reports the state the target is left in.
        if (error != 0) m_file->Abandon();
    }
    if (error != 0) return Diagnostics::CauseText(error) + LeftIncomplete();
    return std::nullopt;
}

// Where the folder takes no new file, the cause is the state folder's, and the file is as it was.
std::string OutputFile::OpenFailure(int error) const {
    if (!m_file->CopyNotKept()) return Diagnostics::CauseText(error);
    // Without a state folder there is no path to name, so this case has a message of its own.
    if (m_file->CopyFolder().empty()) return MessageText::Shown(IDS_CLI_NO_STATE_FOLDER);
    return MessageText::CliNotRewritten(m_file->CopyFolder(), Diagnostics::CauseText(error));
}

// A rewrite in place whose earlier contents could not be put back names where they are.
std::string OutputFile::LeftIncomplete() const {
    if (!m_file || !m_file->TargetDamaged()) return {};
    return MessageText::CliWithArgument(IDS_CLI_LEFT_INCOMPLETE, m_file->KeptCopyPath());
}
