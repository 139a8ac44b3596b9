// Writes the reference of the script classes (docs/ScriptClasses.md) from the class registry
// itself, so that the reference is never typed twice.
//
//   ScriptReference                   prints the reference
//   ScriptReference --check FILE      exits 1 when FILE differs from it
//   ScriptReference --update FILE     rewrites FILE
//
// Classes and their items come in registration order; each class is named as a script sees
// it (ScriptObjectDefinitionBase::GetScriptName).

#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptTransferTypes.h"
#include "moxscripting/ScriptValues.h"

#include "moxcore/Strings.h"

#include "ReadTextFile.h"

#include <any>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using moxscripting::IntrusivePtr;
using moxscripting::ParameterType;
using moxscripting::ParameterType_Base;
using moxscripting::ScriptItemDefinitionBase;
using moxscripting::ScriptObjectDefinitionBase;
using moxscripting::ScriptTransferTypeInfo;
using moxscripting::ScriptValueKind;

constexpr char kRegenerate[] = "build/tests/ScriptReference --update docs/ScriptClasses.md";

// Text for a table cell: one line without the spaces at its ends, and no character that
// would end the cell or start markup.
std::string Cell(std::string const& inText) {
    std::size_t const first = inText.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    std::size_t const last = inText.find_last_not_of(" \t\r\n");
    std::string cell;
    for (char const c : inText.substr(first, last - first + 1)) {
        switch (c) {
        case '\n':
        case '\r':
        case '\t':
            cell += ' ';
            break;
        case '|':
            cell += "\\|";
            break;
        case '\\':
            cell += "\\\\";
            break;
        case '<':
            cell += "\\<";
            break;
        case '>':
            cell += "\\>";
            break;
        case '*':
            cell += "\\*";
            break;
        default:
            cell += c;
        }
    }
    return cell;
}

// A heading's anchor as Markdown renderers make it: lower case, without the dots.
std::string Anchor(std::string const& inHeading) {
    std::string anchor;
    for (char const c : inHeading) {
        if (c >= 'A' && c <= 'Z') {
            anchor += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            anchor += c;
        }
    }
    return anchor;
}

// What a converter carries: its kind, or for an object the class it asks for.
std::string TypeText(ScriptTransferTypeInfo const& inType) {
    if (inType.GetKind() == ScriptValueKind::kObject) {
        return inType.GetClassName().empty() ? "object (any class)" : inType.GetClassName();
    }
    return moxscripting::GetScriptValueKindName(inType.GetKind());
}

std::string FloatText(float inValue) {
    char text[32];
    auto const result = std::to_chars(text, text + sizeof(text), inValue);
    return std::string(text, result.ptr);
}

// The default of a parameter that has one, as a script would write it.
std::string DefaultText(ParameterType_Base const& inParameter) {
    if (auto const* unsignedParameter = dynamic_cast<ParameterType<unsigned int> const*>(&inParameter)) {
        return std::to_string(unsignedParameter->GetDefault());
    }
    if (auto const* floatParameter = dynamic_cast<ParameterType<float> const*>(&inParameter)) {
        return FloatText(floatParameter->GetDefault());
    }
    if (auto const* objectParameter =
            dynamic_cast<ParameterType<IntrusivePtr<moxscripting::ScriptObject>> const*>(&inParameter)) {
        auto const& object = objectParameter->GetDefault();
        return object ? std::string("a ") + object->GetClassName() : "null";
    }
    // A new kind of parameter with a default: teach this tool to show it.
    throw std::runtime_error("parameter '" + inParameter.GetName() + "' has a default of a kind this tool cannot show");
}

std::string ParameterText(ParameterType_Base const& inParameter, std::size_t inIndex) {
    std::string text = inParameter.GetName().empty() ? "*argument " + std::to_string(inIndex + 1) + "*"
                                                     : "`" + inParameter.GetName() + "`";
    text += ": " + Cell(TypeText(inParameter));
    if (inParameter.HasDefault()) text += " = " + Cell(DefaultText(inParameter));
    return text;
}

std::string ParameterList(ScriptItemDefinitionBase const& inItem) {
    std::string list;
    auto const& parameters = inItem.GetParameterTypes();
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (index > 0) list += "; ";
        list += ParameterText(*parameters[index], index);
    }
    return list;
}

std::string CallText(ScriptItemDefinitionBase const& inItem) {
    std::string names;
    auto const& parameters = inItem.GetParameterTypes();
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (index > 0) names += ", ";
        names += parameters[index]->GetName().empty() ? "argument" + std::to_string(index + 1)
                                                      : parameters[index]->GetName();
    }
    return "(" + names + ")";
}

// The item as a script spells it: static items on the class, the others on an instance.
std::string ItemText(ScriptObjectDefinitionBase const& inClass, ScriptItemDefinitionBase const& inItem) {
    unsigned int const kind = inItem.GetKind();
    if (kind == moxscripting::kScriptItemKind_Constructor) return "new " + inClass.GetScriptName() + CallText(inItem);
    if (kind == moxscripting::kScriptItemKind_CollectionIndex) return "[index]";
    std::string const holder = inItem.IsStatic() ? inClass.GetName() + "." : ".";
    if (kind == moxscripting::kScriptItemKind_Method) return holder + inItem.GetName() + CallText(inItem);
    return holder + inItem.GetName();
}

std::string KindText(ScriptItemDefinitionBase const& inItem) {
    std::string const modifier = inItem.IsStatic() ? "static " : "";
    switch (inItem.GetKind()) {
    case moxscripting::kScriptItemKind_Constructor:
        return "constructor";
    case moxscripting::kScriptItemKind_Method:
        return modifier + "method";
    case moxscripting::kScriptItemKind_ReadOnlyProperty:
        return modifier + "property, read-only";
    case moxscripting::kScriptItemKind_ReadWriteProperty:
        return modifier + "property, read-write";
    case moxscripting::kScriptItemKind_Constant:
        return modifier + "constant";
    case moxscripting::kScriptItemKind_CollectionLength:
        return "element count, read-only";
    case moxscripting::kScriptItemKind_CollectionIndex:
        return "element by index, read-only";
    default:
        break;
    }
    throw std::runtime_error("item '" + inItem.GetName() + "' has a kind this tool does not know");
}

std::string ResultText(ScriptObjectDefinitionBase const& inClass, ScriptItemDefinitionBase const& inItem) {
    // A constructor's own result only says whether its arguments were taken.
    if (inItem.GetKind() == moxscripting::kScriptItemKind_Constructor) return "a new " + inClass.GetName();
    auto const* const type = inItem.GetResultType();
    return type == nullptr ? std::string() : Cell(TypeText(*type));
}

// A constant's value, in script spelling.
std::string ConstantText(ScriptItemDefinitionBase const& inItem) {
    auto const* const variant = inItem.GetConstantValue();
    std::any const* const value = variant == nullptr ? nullptr : moxscripting::GetScriptResult(*variant);
    if (value != nullptr) {
        if (auto const* number = std::any_cast<int>(value)) return std::to_string(*number);
        if (auto const* number = std::any_cast<unsigned int>(value)) return std::to_string(*number);
        if (auto const* text = std::any_cast<moxcore::UTF8String>(value)) {
            return "\"" + moxcore::UTF8ToStd8String(*text) + "\"";
        }
    }
    throw std::runtime_error("constant '" + inItem.GetName() + "' has a value this tool cannot show");
}

void WriteClass(std::ostringstream& ioText, ScriptObjectDefinitionBase const& inClass) {
    std::string const name = inClass.GetScriptName();
    ioText << "## " << name << "\n\n" << inClass.GetDescription() << "\n\n";
    std::vector<ScriptItemDefinitionBase const*> items;
    std::vector<ScriptItemDefinitionBase const*> constants;
    for (auto const& item : inClass.GetItems()) {
        (item->GetKind() == moxscripting::kScriptItemKind_Constant ? constants : items).push_back(item.get());
    }
    if (!items.empty()) {
        ioText << "| Item | Kind | Parameters | Result | Description |\n"
               << "|---|---|---|---|---|\n";
        for (auto const* item : items) {
            std::string parameters = ParameterList(*item);
            if (item->GetKind() == moxscripting::kScriptItemKind_ReadWriteProperty && !parameters.empty()) {
                parameters = "assigned " + Cell(TypeText(*item->GetParameterTypes().front()));
            }
            ioText << "| `" << ItemText(inClass, *item) << "` | " << KindText(*item) << " | " << parameters << " | "
                   << ResultText(inClass, *item) << " | " << Cell(item->GetDescription()) << " |\n";
        }
        ioText << "\n";
    }
    if (!constants.empty()) {
        ioText << "| Constant | Kind | Value | Description |\n"
               << "|---|---|---|---|\n";
        for (auto const* constant : constants) {
            ioText << "| `" << ItemText(inClass, *constant) << "` | " << KindText(*constant) << ", "
                   << ResultText(inClass, *constant) << " | `" << ConstantText(*constant) << "` | "
                   << Cell(constant->GetDescription()) << " |\n";
        }
        ioText << "\n";
    }
}

std::string Reference() {
    auto const classes = moxscripting::ScriptDefinitions::GetInstance().GetObjectDefinitions();
    std::ostringstream text;
    text << "# Script classes\n\n"
         << "<!-- Generated from the class registry; do not edit. Regenerate with: " << kRegenerate << " -->\n\n"
         << "Every script class of the library, as `moxhost --script` and any script context see it, in\n"
         << "registration order. Static items are reached through the class (`FrameRate.createWithValue(25)`\n"
         << "on `moxmediatypes.FrameRate`), the others through an object (`.ticksPerFrame`).\n\n"
         << "The kinds of parameters and results: a class name is an object of that class (\"object (any\n"
         << "class)\" takes or gives any); `int`, `unsigned int` and `int64` are whole numbers (an argument\n"
         << "with a fraction, or beyond the kind's range, is refused; an `int64` result past 2^53 comes as\n"
         << "the nearest number a script holds), `float` and `double` numbers, `UTF-8 text` and `UTF-16\n"
         << "text` strings, `vector of int` an array of whole numbers, `bool` true or false. A missing\n"
         << "argument takes the default shown after `=`; a missing object argument is null.\n\n";
    for (auto const& definition : classes) {
        std::string const name = definition->GetScriptName();
        text << "- [" << name << "](#" << Anchor(name) << "): " << Cell(definition->GetDescription()) << "\n";
    }
    text << "\n";
    for (auto const& definition : classes) WriteClass(text, *definition);
    std::string reference = text.str();
    reference.pop_back(); // one newline at the end
    return reference;
}

} // namespace

int main(int argc, char** argv) {
    bool const check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    bool const update = argc == 3 && std::strcmp(argv[1], "--update") == 0;
    if (argc != 1 && !check && !update) {
        std::fprintf(stderr, "usage: ScriptReference [--check FILE | --update FILE]\n");
        return 2;
    }
    std::string reference;
    try {
        reference = Reference();
    } catch (std::exception const& error) {
        std::fprintf(stderr, "ScriptReference: %s\n", error.what());
        return 2;
    }
    if (argc == 1) {
        std::cout << reference;
        return 0;
    }
    std::string existing;
    bool const readable = moxtools::ReadTextFile(argv[2], existing);
    if (readable && existing == reference) return 0;
    if (check) {
        std::fprintf(stderr,
                     readable ? "The reference of the script classes in %s differs from the class registry.\n"
                                "Regenerate it with: %s\n"
                              : "ScriptReference: cannot read %s\nGenerate it with: %s\n",
                     argv[2], kRegenerate);
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << reference;
    return file ? 0 : 2;
}
