// Shared helpers of kobalin-conv.
#include "conv/common.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "model/program_file.h"
#include "sys/cp437.h"
#include "sys/files.h"

namespace conv {

int UsageError(const std::string& msg) {
  std::cerr << "kobalin-conv: " << msg << "\nTry 'kobalin-conv --help'.\n";
  return ExitUsage;
}

int Refuse(const std::string& msg) {
  std::cerr << "kobalin-conv: " << msg << '\n';
  return ExitRefused;
}

void ErrorLine(std::string_view text) {
  std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cerr << '\n';
}

bool ParseArgs(const std::vector<std::string>& args, const std::vector<TOptionDef>& known, TParsedArgs& out,
               std::string* error) {
  bool optionsDone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsDone || a.size() < 2 || a[0] != '-') {
      out.Positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsDone = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> value;
    if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    const TOptionDef* found = nullptr;
    for (const auto& s : known)
      if (s.Name == name) found = &s;
    if (!found) {
      if (error) *error = "unknown option '" + a + "'";
      return false;
    }
    if (!found->TakesValue) {
      if (value) {
        if (error) *error = "option '" + name + "' takes no value";
        return false;
      }
      out.Flags.insert(name);
      continue;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        if (error) *error = "option '" + name + "' needs a value";
        return false;
      }
      value = args[++i];
    }
    out.Values[name] = *value;
  }
  return true;
}

std::optional<TParsedArgs> ParseCommand(const std::vector<std::string>& args, const std::vector<TOptionDef>& known,
                                        TArity arity, std::string_view usage) {
  TParsedArgs a;
  std::string error;
  if (!ParseArgs(args, known, a, &error)) {
    UsageError(error);
    return std::nullopt;
  }
  if (a.Positional.size() < arity.Min || a.Positional.size() > arity.Max) {
    UsageError(std::string(usage));
    return std::nullopt;
  }
  return a;
}

std::optional<std::uint32_t> ParseNumber(std::string_view s, int base, std::uint32_t max) {
  if (s.empty() || s.size() > 10) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (v > max) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

std::unique_ptr<model::TBasicProgram> ReadProgram(const std::string& path, std::string* error) {
  model::TProgramRead r = model::ReadProgramFile(path);
  if (!r.Prg && error) {
    switch (r.Error) {
      case sys::TReadError::Missing:
        *error = path + ": no such file";
        break;
      case sys::TReadError::NotRegular:
      case sys::TReadError::TooLarge:
        *error = path + ": " + r.Reason;
        break;
      default:
        *error = path + ": not a readable program file" + (r.Problem.empty() ? "" : ": " + r.Problem);
        break;
    }
  }
  return std::move(r.Prg);
}

std::string OutputText(std::string_view cp437, bool utf8) {
  return utf8 ? sys::Cp437ToUtf8(cp437) : std::string(cp437);
}

std::optional<std::string> InputText(std::string_view text, bool utf8, std::string* error) {
  if (!utf8) return std::string(text);
  std::size_t bad = 0;
  auto out = sys::Utf8ToCp437(text, &bad);
  if (!out && error) *error = "byte " + std::to_string(bad + 1) + " is not UTF-8 of a character in code page 437";
  return out;
}

bool WriteOutput(const std::string& path, std::string_view data, std::string* error) {
  if (path != "-") {
    // No one can confirm here: a read-only file is refused.
    const sys::TWriteResult r = sys::WriteFileSafely(path, data);
    if (!r.Ok() && error) *error = r.Reason;
    return r.Ok();
  }
  std::fwrite(data.data(), 1, data.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (error) *error = std::string("standard output: ") + std::strerror(errno);
    return false;
  }
  return true;
}

std::string HexBytes(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::optional<std::string> ParseHexBytes(std::string_view hex) {
  std::string out;
  std::size_t i = 0;
  while (i < hex.size()) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    if (i + 1 >= hex.size()) return std::nullopt;
    auto v = ParseNumber(hex.substr(i, 2), 16, 255);
    if (!v) return std::nullopt;
    out += static_cast<char>(*v);
    i += 2;
  }
  return out;
}

}  // namespace conv
