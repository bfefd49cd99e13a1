// The page's language and its texts (strings.js): Japanese for a visitor whose browser asks for
// Japanese first, English for every other, or what the visitor chose last. An element names its
// text by data-text (its content), data-title (its title) or data-label (its aria-label); a text
// given from a script is TavrinText.say(key, values), and such a script listens for
// 'tavrin-language' on document to give it again.
'use strict';

const TavrinText = (() => {
  const asked = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  let language = TavrinSettings.get().language || (/^ja\b/i.test(asked) ? 'ja' : 'en');

  // {name} is replaced by values.name as plain text; {Name} by it with a capital first letter,
  // for a value that begins a sentence.
  function say(key, values = {}) {
    return TavrinStrings[language][key].replace(/\{(\w+)\}/g, (whole, name) => {
      const value = values[name.toLowerCase()];
      if (value === undefined) return whole;
      const shown = String(value);
      return name[0] === name[0].toUpperCase() ? shown.charAt(0).toUpperCase() + shown.slice(1) : shown;
    });
  }

  function apply() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-text]')) element.textContent = say(element.dataset.text);
    for (const element of document.querySelectorAll('[data-title]')) element.title = say(element.dataset.title);
    for (const element of document.querySelectorAll('[data-label]')) element.setAttribute('aria-label', say(element.dataset.label));
    document.querySelector('meta[name="description"]').content = say('description');
    document.querySelector('link[rel="manifest"]').href = language === 'ja' ? 'tavrin-ja.webmanifest' : 'tavrin.webmanifest';
    document.dispatchEvent(new Event('tavrin-language'));
  }

  return {
    say,
    language: () => language,
    // The visitor's choice, kept for the next visit.
    choose(name) {
      if (!(name in TavrinStrings)) return;
      language = name;
      TavrinSettings.set({ language });
      apply();
    },
    apply,
  };
})();
