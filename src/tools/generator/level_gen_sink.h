// Where the level generator's file goes.
//
// The generator core never opens a file: it hands the header and every record
// to a sink. The designers' tool writes a file through it, the scene will write
// one on the device, tests keep the text in memory. Called only from the thread
// that runs the generator's candidates.
#pragma once

#include <string>

namespace shunter {

class LevelGenSink {
public:
    virtual ~LevelGenSink() = default;
    // Starts the file afresh with its header line alone, without a line end.
    virtual void create(const std::string& header) = 0;
    // Appends a line end and the record.
    virtual void UpdateTextFile(const std::string& STR) = 0;
};

// Keeps the file's text in memory.
class StringLevelGenSink : public LevelGenSink {
public:
    void create(const std::string& header) override { text = header; }
    void UpdateTextFile(const std::string& STR) override { text += "\n" + STR; }

    std::string text;
};

}  // namespace shunter
