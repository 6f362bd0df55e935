// A second program instance for the shared-settings tests: it holds one AppSettings and runs the commands that
// the test writes into a pipe, one per line, answering each with its roll state on stdout ("progress" answers
// with the progress instead).

#include "settings/AppSettings.h"

#include <fstream>
#include <iostream>
#include <string>

namespace
{
std::string state (const AppSettings& s)
{
    return "freeRolls=" + std::to_string (s.freeRolls) + " pityBeast=" + std::to_string (s.pityBeast)
         + " pityTop=" + std::to_string (s.pityTop) + " lastRoll=" + std::to_string (s.lastRoll)
         + " beasts=" + s.beastsFound.joinIntoString (";").toStdString();
}

std::string progress (const AppSettings& s)
{
    return "done=" + s.chDone.joinIntoString (";").toStdString() + " peeled=" + s.peeled.joinIntoString (";").toStdString()
         + " owned=" + s.stickersOwned.joinIntoString (";").toStdString() + " wins=" + std::to_string (s.chStats[0])
         + " dust=" + std::to_string (s.starDust);
}
}

int main (int argc, char** argv)
{
    // Without the path of a pipe there is nothing to read, so the program ends with exit code 2.
    if (argc < 2)
        return 2;

    std::ifstream commands (argv[1]);
    AppSettings settings;
    std::string line;

    while (std::getline (commands, line))
    {
        // A word that is not there reads as an empty string and as the number 0, so "save" needs
        // no special case and "set freeRolls" alone would store 0. An empty line matches no
        // command and is still answered with the state.
        const juce::StringArray words = juce::StringArray::fromTokens (juce::String (line), " ", "");
        const auto command = words[0];
        const auto value = words[2].getLargeIntValue();

        // Leaves without an answer, so the test must not wait for one after quit.
        if (command == "quit")
            break;

        if (command == "load")
            settings = AppSettings::createAndLoad();
        else if (command == "save")
            settings.save();
        else if (command == "beast")
            settings.beastsFound.addIfNotAlreadyThere (words[1]);
        else if (command == "challenge")
        {
            // The list keeps each challenge once, but the counter goes up every time: the same
            // challenge sent twice adds 2 wins.
            settings.chDone.addIfNotAlreadyThere (words[1]);
            ++settings.chStats[0];
        }
        else if (command == "peel")
            settings.peeled.add (words[1]);
        else if (command == "sticker")
            settings.stickersOwned.addIfNotAlreadyThere (words[1]);
        else if (command == "dust")
            settings.starDust += words[1].getIntValue();
        else if (command == "set" && words[1] == "freeRolls")
            settings.freeRolls = (int) value;
        else if (command == "set" && words[1] == "pityBeast")
            settings.pityBeast = (int) value;
        else if (command == "set" && words[1] == "pityTop")
            settings.pityTop = (int) value;
        else if (command == "set" && words[1] == "lastRoll")
            settings.lastRoll = value;

        // std::endl flushes each answer. Without that, the line could stay in the stdout buffer
        // while the test waits for it and sends no further command.
        std::cout << (command == "progress" ? progress (settings) : state (settings)) << std::endl;
    }

    return 0;
}
