#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// While it lives, whatever the process writes to its standard output and error, past the toolkit's message
// handler (printf, std::cerr, a QTextStream on stderr), goes to a file instead of the terminal.
class OutputCapture
{
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Ends the capture and returns what was written; later calls return the same bytes.
    QByteArray finish();

private:
    QTemporaryFile m_file;
    int m_savedOutput = -1;
    int m_savedError = -1;
    bool m_capturing = false;
    QByteArray m_captured;
};
