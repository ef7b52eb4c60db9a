// How the page's tests, speed figures and pictures start Debian's chromium: a profile of their own and
// nothing that gives the page more than a student's browser gives it. The sandbox is left off only
// for root, where chromium will not start with it.
export const chromium = process.env.BRIVOX_CHROMIUM ?? '/usr/bin/chromium';

export function argumentosChromium(perfil) {
  return [
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', `--user-data-dir=${perfil}`,
  ];
}
