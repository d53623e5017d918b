// An OpenID Connect provider for the tests: the package from the npm
// registry (installed by scripts/setup.sh into the build folder) with its
// own log-in and consent pages, which take any name as the subject.
//   node provider.mjs <client id> <reply port>
// Listens on 127.0.0.1 on a free port, prints {"issuer": ...} as one line
// once it serves, and ends when its standard input closes.
import { generateKeyPairSync } from 'node:crypto';
import { createServer } from 'node:http';

import Provider from 'oidc-provider';

const [clientId, replyPort] = process.argv.slice(2);
if (!clientId || !replyPort) {
  console.error('usage: node provider.mjs <client id> <reply port>');
  process.exit(2);
}

const { privateKey } = generateKeyPairSync('rsa', { modulusLength: 2048 });
const signingKey = { ...privateKey.export({ format: 'jwk' }), kid: 'test-rs256', use: 'sig', alg: 'RS256' };

const server = createServer();
server.listen(0, '127.0.0.1', () => {
  const issuer = `http://127.0.0.1:${server.address().port}`;
  const provider = new Provider(issuer, {
    clients: [{
      client_id: clientId,
      application_type: 'native',
      token_endpoint_auth_method: 'none',
      grant_types: ['authorization_code'],
      response_types: ['code'],
      redirect_uris: [`http://127.0.0.1:${replyPort}/`],
    }],
    jwks: { keys: [signingKey] },
    cookies: { keys: ['test-cookie-key'] },
    findAccount: (ctx, id) => ({ accountId: id, claims: () => ({ sub: id }) }),
  });
  server.on('request', provider.callback());
  console.log(JSON.stringify({ issuer }));
});

process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
