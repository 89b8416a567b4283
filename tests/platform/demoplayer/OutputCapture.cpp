/*
 * Points both standard descriptors at one temporary file and puts them back in finish(), which the
 * destructor also calls.
 */
#include "OutputCapture.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

OutputCapture::OutputCapture()
{
    if (!m_file.open()) {
        qFatal("cannot create a file for the captured output");
    }
    // Text buffered before the capture still goes to the old destination.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    m_savedOutput = dup(STDOUT_FILENO);
    m_savedError = dup(STDERR_FILENO);
    // Both descriptors share one file offset, so output and error follow each other in the file
    // instead of overwriting.
    dup2(m_file.handle(), STDOUT_FILENO);
    dup2(m_file.handle(), STDERR_FILENO);
    m_capturing = true;
}

OutputCapture::~OutputCapture()
{
    finish();
}

QByteArray OutputCapture::finish()
{
    if (!m_capturing) {
        return m_captured;
    }
    // Buffered text must reach the file before the descriptors are switched back.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    dup2(m_savedOutput, STDOUT_FILENO);
    dup2(m_savedError, STDERR_FILENO);
    close(m_savedOutput);
    close(m_savedError);
    m_capturing = false;
    m_file.seek(0);
    m_captured = m_file.readAll();
    return m_captured;
}
