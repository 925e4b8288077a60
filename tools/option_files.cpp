// Writes the Linux program's XScreenSaver settings file and manual page from their templates, putting
// the saver's options from settings/option_list.h where the templates say @OPTION_WIDGETS@ (the
// settings file's sliders and check boxes), @OPTION_SYNOPSIS@ and @OPTION_ITEMS@ (the manual page's):
//   orbitarium_option_files SETTINGS_TEMPLATE SETTINGS_FILE MANUAL_TEMPLATE MANUAL_FILE
// The flags come in the order --help shows them: those that take a number, then the switches.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "settings/option_list.h"

namespace {

// Pairs a flag's Linux description with its default value cast to long long, the form both the
// widgets and the manual print.
struct Flag {
    LinuxFlag flag;
    long long defaultValue;
};

// Each entry comes from one ORB_SAVER_OPTIONS line. Options whose flag has no name are left out.
// The two passes put the number flags first and the switches after, and each group keeps the order
// of the list.
std::vector<Flag> flagsInOrder() {
    const Flag all[] = {
#define ORB_FLAG(field, name, type, value, written, control, flag) {flag, static_cast<long long>(value)},
        ORB_SAVER_OPTIONS(ORB_FLAG)
#undef ORB_FLAG
    };
    std::vector<Flag> flags;
    for (bool numbers : {true, false})
        for (const Flag& f : all)
            if (f.flag.name && f.flag.takesNumber == numbers) flags.push_back(f);
    return flags;
}

// A flag with low 1 and high 10 gives "1..10".
std::string range(const LinuxFlag& flag) { return std::to_string(flag.low) + ".." + std::to_string(flag.high); }

// A flag as roff writes it: every '-' as "\-".
std::string roff(const std::string& text) {
    std::string escaped;
    // For example "-speed" becomes "\-speed".
    for (char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

std::string join(const std::vector<std::string>& parts, const char* between) {
    std::string joined;
    // The separator goes only between parts: one part comes back unchanged, and no parts give "".
    for (const std::string& part : parts) joined += (joined.empty() ? "" : between) + part;
    return joined;
}

// Sliders become number elements whose arg is the flag followed by " %". Check boxes become
// boolean elements that set the bare flag. Flags of any other widget kind produce no element.
std::string widgets(const std::vector<Flag>& flags) {
    std::vector<std::string> widgets;
    for (const Flag& f : flags) {
        const LinuxFlag& flag = f.flag;
        std::string id;  // the flag's name without its dashes
        // For example "-fast-orbit" gives the id "fastorbit".
        for (const char* c = flag.name; *c; ++c)
            if (*c != '-') id += *c;
        if (flag.widget.kind == WidgetKind::Slider)
            widgets.push_back("  <number id=\"" + id + "\" type=\"slider\" arg=\"" + flag.name + " %\"\n" +
                              "          _label=\"" + flag.widget.label + "\" _low-label=\"" + flag.widget.lowLabel +
                              "\" _high-label=\"" + flag.widget.highLabel + "\"\n" + "          low=\"" +
                              std::to_string(flag.low) + "\" high=\"" + std::to_string(flag.high) + "\" default=\"" +
                              std::to_string(f.defaultValue) + "\"/>");
        else if (flag.widget.kind == WidgetKind::CheckBox)
            widgets.push_back("  <boolean id=\"" + id + "\" _label=\"" + flag.widget.label + "\" arg-set=\"" +
                              flag.name + "\"/>");
    }
    // A blank line separates one widget from the next.
    return join(widgets, "\n\n");
}

// One line of the flags that take a number, one of the switches.
std::string synopsis(const std::vector<Flag>& flags) {
    std::vector<std::string> numbers, switches;
    for (const Flag& f : flags) {
        // \fI and \fP set the range in italics after the flag.
        if (f.flag.takesNumber) numbers.push_back("[" + roff(f.flag.name) + " \\fI" + range(f.flag) + "\\fP]");
        else switches.push_back("[" + roff(f.flag.name) + "]");
    }
    // There are always two lines, even when one group is empty.
    return join(numbers, " ") + "\n" + join(switches, " ");
}

std::string items(const std::vector<Flag>& flags) {
    std::vector<std::string> items;
    for (const Flag& f : flags) {
        const LinuxFlag& flag = f.flag;
        // Each flag starts a .TP tagged paragraph. Number flags use .BI, so the bold name
        // alternates with the italic quoted range, and the text ends with the default. Switches
        // use a bold .B name.
        std::string item = ".TP\n";
        if (flag.takesNumber)
            item += ".BI " + roff(flag.name) + " \" " + range(flag) + "\"\n" + flag.manual + " (default " +
                    std::to_string(f.defaultValue) + ").";
        else
            item += ".B " + roff(flag.name) + "\n" + flag.manual + ".";
        items.push_back(item);
    }
    return join(items, "\n");
}

// Replaces only the first occurrence of each placeholder, in the order given. If any placeholder
// is missing it reports the error and returns false before it writes anything. Binary mode keeps
// the template's line endings.
bool fill(const char* templatePath, const char* outputPath,
          const std::vector<std::pair<std::string, std::string>>& places) {
    std::ifstream in(templatePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "orbitarium_option_files: cannot read %s\n", templatePath);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string filled = text.str();
    for (const auto& [place, content] : places) {
        const std::size_t at = filled.find(place);
        if (at == std::string::npos) {
            std::fprintf(stderr, "orbitarium_option_files: %s has no %s\n", templatePath, place.c_str());
            return false;
        }
        filled.replace(at, place.size(), content);
    }
    std::ofstream out(outputPath, std::ios::binary);
    out << filled;
    // Closing before the check makes a failure to flush show up in the stream's state.
    out.close();
    if (!out) std::fprintf(stderr, "orbitarium_option_files: cannot write %s\n", outputPath);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Exits with 2 for wrong usage and 1 when a file cannot be read, filled or written.
    if (argc != 5) {
        std::fprintf(stderr, "usage: orbitarium_option_files SETTINGS_TEMPLATE SETTINGS_FILE MANUAL_TEMPLATE "
                             "MANUAL_FILE\n");
        return 2;
    }
    const std::vector<Flag> flags = flagsInOrder();
    // With && the manual page is not attempted once the settings file fails.
    const bool written = fill(argv[1], argv[2], {{"@OPTION_WIDGETS@", widgets(flags)}}) &&
                         fill(argv[3], argv[4],
                              {{"@OPTION_SYNOPSIS@", synopsis(flags)}, {"@OPTION_ITEMS@", items(flags)}});
    return written ? 0 : 1;
}
